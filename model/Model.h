#pragma once

#include <cstdint>
#include <map>

#include "model/ElementArray.h"
#include "model/ElementList.h"
#include "model/TextureRef.h"

class Animation;
class Face;
class Polygon;
class PolygonSwitch;
class Skeleton;
class Texture;
class Vertex;

// A loaded model: its mesh lists, switches, skeleton, animations and textures. It refers to
// its elements and never frees them.
class Model {
public:
    using VertexIterator = ElementList<Vertex>::Iterator;
    using FaceIterator = ElementList<Face>::Iterator;
    using PolygonIterator = ElementList<Polygon>::Iterator;
    using SwitchIterator = ElementList<PolygonSwitch>::Iterator;
    using TextureIterator = std::map<TextureRef, Texture*>::const_iterator;

    // Each moves the element to the end of its list when it stands there already.
    void AddVertex(Vertex* vertex) { vertices.Add(vertex); }
    void AddFace(Face* face) { faces.Add(face); }
    void AddPolygon(Polygon* polygon) { polygons.Add(polygon); }
    void AddPolygonSwitch(PolygonSwitch* polygonSwitch) { switches.Add(polygonSwitch); }

    void AllocAnimations(std::int32_t n) { animations.Alloc(n); }
    // Into the first null slot; nothing when none is null.
    void AddAnimation(Animation* animation) { animations.PutInFirstEmpty(animation); }
    std::int32_t GetAnimationCount() const { return animations.Count(); }
    Animation* GetAnimation(std::int32_t i) const { return animations.Get(i); }
    // The first animation, from slot 0 up, named exactly `name`; -1 when none is.
    std::int32_t FindAnimation(const char* name) const;

    Skeleton* GetSkeleton() const { return skeleton; }
    void SetSkeleton(Skeleton* value) { skeleton = value; }

    // Replaces an entry under the same handle.
    void AddTexture(TextureRef handle, Texture* texture);

    std::int32_t GetVertexCount() const { return static_cast<std::int32_t>(vertices.size()); }
    std::int32_t GetFaceCount() const { return static_cast<std::int32_t>(faces.size()); }
    std::int32_t GetPolygonCount() const { return static_cast<std::int32_t>(polygons.size()); }
    std::int32_t GetSwitchCount() const { return static_cast<std::int32_t>(switches.size()); }
    std::int32_t GetTextureCount() const { return static_cast<std::int32_t>(textures.size()); }

    VertexIterator VerticesBegin() const { return vertices.begin(); }
    VertexIterator VerticesEnd() const { return vertices.end(); }
    FaceIterator FacesBegin() const { return faces.begin(); }
    FaceIterator FacesEnd() const { return faces.end(); }
    PolygonIterator PolygonsBegin() const { return polygons.begin(); }
    PolygonIterator PolygonsEnd() const { return polygons.end(); }
    SwitchIterator SwitchesBegin() const { return switches.begin(); }
    SwitchIterator SwitchesEnd() const { return switches.end(); }
    // In ascending handle order.
    TextureIterator TexturesBegin() const { return textures.begin(); }
    TextureIterator TexturesEnd() const { return textures.end(); }

private:
    Skeleton* skeleton = nullptr;
    ElementArray<Animation*> animations{nullptr};
    ElementList<PolygonSwitch> switches;
    ElementList<Vertex> vertices;
    ElementList<Face> faces;
    ElementList<Polygon> polygons;
    std::map<TextureRef, Texture*> textures;
};
