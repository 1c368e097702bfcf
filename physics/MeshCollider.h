#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/Collider.h"
#include "physics/ColliderFace.h"
#include "physics/VertexIndex.h"

// A collider of polygon faces over shared vertices: points given with the same coordinates
// become one vertex, so moving it moves every face that uses it. Face and vertex slots are
// fixed at construction. A movable mesh keeps each vertex as first added and follows turns.
class MeshCollider : public Collider {
public:
    MeshCollider(std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode, std::uint8_t movable,
                 const float* position, std::int32_t cell, std::int32_t subCell);
    ~MeshCollider() override;

    // Adds one polygon of `count` points (three floats each) with its response. A point for
    // which no vertex slot is left gets no corner; a face for which no slot is left is dropped.
    void AddFace(const float* const* points, std::int32_t count, FaceResponse response);

    // Moves every vertex by the change of position.
    void SetPosition(float x, float y, float z) override;
    // Movable meshes only: every vertex becomes the turned rest vertex about the pivot, at
    // the present position (x follows the side axis, y the up axis, z the forward axis).
    void SetOrientation(const float* forward, const float* side, const float* up) override;

    std::int32_t GetFaceCapacity() const { return static_cast<std::int32_t>(faces.size()); }
    std::int32_t GetVertexCapacity() const { return vertexCapacity; }
    // Null for an empty slot or one outside the capacity.
    ColliderFace* GetFace(std::int32_t i) const;
    FaceResponse GetResponse(std::int32_t i) const;
    const float* GetVertex(std::int32_t i) const;
    float GetPivot(std::int32_t i) const { return pivot[i]; }

protected:
    MeshCollider(ColliderKind kind, std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode,
                 std::uint8_t movable, const float* position, std::int32_t cell, std::int32_t subCell);

private:
    using Point = std::array<float, 3>;

    // The slot of the point, entering it as a new vertex when it is new; -1 when none is left.
    std::int32_t SlotFor(const float* point);

    std::vector<std::unique_ptr<ColliderFace>> faces;
    std::vector<FaceResponse> responses;
    std::int32_t vertexCapacity = 0;
    // Slots fill from 0 upwards and are never emptied.
    std::vector<Point> vertices;
    std::vector<Point> restVertices;  // only while movable is 1
    float pivot[3] = {0.0f, 0.0f, 0.0f};
    VertexIndex index;
};
