#pragma once

#include <cstdint>
#include <vector>

#include "scene/Entity.h"

class Edge;
class Face;
class Keyframe;
class Model;
class Polygon;
class Vertex;

// An entity drawn from a model: the map, a door, a cutscene object, a fighter. It keeps
// its own copies of the model's mesh (made by the toolkit's instancing), its edges and its
// live pose. It owns the four arrays, not the elements in them.
class SceneObject : public Entity {
public:
    SceneObject(Model* model, EntityKind kind);
    ~SceneObject() override = default;

    Model* GetModel() const { return model; }
    // The rest position of the model's root bone; (0, 0, 0) without one.
    float GetStartPosition(std::int32_t i) const { return startPosition[i]; }

    // Each replaces its array by n empty entries (a negative n gives none).
    void AllocVertices(std::int32_t n) { Replace(vertices, n); }
    void AllocFaces(std::int32_t n) { Replace(faces, n); }
    void AllocPolygons(std::int32_t n) { Replace(polygons, n); }
    void AllocEdges(std::int32_t n) { Replace(edges, n); }
    // Indices outside 0 .. count - 1 are ignored by the setters and answered null by the getters.
    void SetVertex(std::int32_t i, Vertex* vertex) { Put(vertices, i, vertex); }
    void SetFace(std::int32_t i, Face* face) { Put(faces, i, face); }
    void SetPolygon(std::int32_t i, Polygon* polygon) { Put(polygons, i, polygon); }
    void SetEdge(std::int32_t i, Edge* edge) { Put(edges, i, edge); }
    std::int32_t GetVertexCount() const { return Count(vertices); }
    std::int32_t GetFaceCount() const { return Count(faces); }
    std::int32_t GetPolygonCount() const { return Count(polygons); }
    std::int32_t GetEdgeCount() const { return Count(edges); }
    Vertex* GetVertex(std::int32_t i) const { return At(vertices, i); }
    Face* GetFace(std::int32_t i) const { return At(faces, i); }
    Polygon* GetGroup(std::int32_t i) const { return At(polygons, i); }
    Edge* GetEdge(std::int32_t i) const { return At(edges, i); }

    void SetCastsShadow(std::uint8_t value) { castsShadow = value; }
    std::uint8_t GetCastsShadow() const { return castsShadow; }
    void SetPose(Keyframe* livePose) { pose = livePose; }
    // The live pose of joints (null before the skeleton is instanced).
    Keyframe* GetSkeleton() const { return pose; }
    // Evaluates the body's blink timer.
    bool IsVisible() { return body.GetBlinkTimer()->Evaluate(); }

protected:
    // Stores the model and the kind and reads the start position from the model.
    void AdoptModel(Model* from, EntityKind newKind);

private:
    template <class T>
    static void Replace(std::vector<T*>& array, std::int32_t n);
    template <class T>
    static void Put(std::vector<T*>& array, std::int32_t i, T* element)
    {
        if (i >= 0 && i < Count(array))
            array[static_cast<std::size_t>(i)] = element;
    }
    template <class T>
    static T* At(const std::vector<T*>& array, std::int32_t i)
    {
        return i >= 0 && i < Count(array) ? array[static_cast<std::size_t>(i)] : nullptr;
    }
    template <class T>
    static std::int32_t Count(const std::vector<T*>& array)
    {
        return static_cast<std::int32_t>(array.size());
    }

    Model* model = nullptr;
    float startPosition[3] = {0.0f, 0.0f, 0.0f};
    std::vector<Vertex*> vertices;
    std::vector<Face*> faces;
    std::vector<Polygon*> polygons;
    std::vector<Edge*> edges;
    std::uint8_t castsShadow = 0;
    Keyframe* pose = nullptr;
};
