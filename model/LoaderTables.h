#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/LoaderPayload.h"

class Animation;
class Bone;
class BoneKey;
class Face;
class Keyframe;
class Polygon;
class PolygonSwitch;
class PolygonVariant;
class Texture;
class Vertex;

template <class T>
using ElementTable = std::map<std::int32_t, T*>;
using PayloadTable = std::map<std::int32_t, LoaderPayload>;
using IdTable = std::map<std::int32_t, std::int32_t>;

// What the loader files while it reads one model: the elements made from element records,
// the payloads of the completing records and the polygon ids of switch bases and variant
// polygons, all keyed by record id (textures by texture id). Between loads every table is
// empty. The tables own the payloads; they own the elements only until the model takes them.
class LoaderTables {
public:
    LoaderTables() = default;
    LoaderTables(const LoaderTables&) = delete;
    LoaderTables& operator=(const LoaderTables&) = delete;
    ~LoaderTables() { ReleasePayloads(); }

    // Keeps a payload until the load ends (element, switch-base and variant-polygon records).
    void KeepPayload(const LoaderPayload& payload);
    // Files a payload, releasing one filed earlier under the same id.
    void FilePayload(PayloadTable& table, std::int32_t id, const LoaderPayload& payload);
    void FileId(IdTable& table, std::int32_t id, std::int32_t value);

    // Files an element; one filed earlier under the same id never joins the model and is
    // destroyed. A failure to file destroys the element.
    template <class T>
    void FileElement(ElementTable<T>& table, std::int32_t id, T* element);

    // Releases every payload and empties the payload and id tables.
    void ReleasePayloads();
    // Destroys every filed element and empties the element tables (a failed load).
    void DestroyElements();
    // Empties the element tables without touching the elements (the model has them).
    void ForgetElements();

    ElementTable<Bone> bones;
    ElementTable<Vertex> vertices;
    ElementTable<Face> faces;
    ElementTable<Polygon> polygons;
    ElementTable<PolygonSwitch> switches;
    ElementTable<PolygonVariant> variants;
    ElementTable<Animation> animations;
    ElementTable<Keyframe> keyframes;
    ElementTable<BoneKey> boneKeys;
    ElementTable<Texture> textures;

    IdTable switchBases;
    IdTable variantPolygons;

    PayloadTable boneNames;
    PayloadTable boneChildren;
    PayloadTable boneVertices;
    PayloadTable vertexLists;
    PayloadTable texCoords;
    PayloadTable switchVariants;
    PayloadTable animationNames;
    PayloadTable animationKeyframes;
    PayloadTable keyframeBoneKeys;
    PayloadTable textureNames;
    PayloadTable texturePixels;

private:
    std::vector<std::uint8_t*> payloads;
};

// Hands one payload block back to the engine facade.
void ReleasePayload(std::uint8_t* bytes);
