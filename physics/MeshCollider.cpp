/*
 * Stores polygons as faces that refer to shared vertices by slot, and moves the shape by rewriting
 * those vertices. Adding a face looks up or enters its points, takes a normal from the first three
 * and fills the first free face slot. A shift changes the present vertices in place, while a turn
 * rebuilds them from the rest copies, so turns replace one another instead of adding up.
 */
#include "physics/MeshCollider.h"

#include <algorithm>

#include "app/vecmath/VectorMath.h"

namespace {

std::size_t Capacity(std::int32_t count)
{
    return static_cast<std::size_t>(std::max(count, 0));
}

}  // namespace

MeshCollider::MeshCollider(std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode,
                           std::uint8_t movable, const float* position, std::int32_t cell, std::int32_t subCell)
    : MeshCollider(ColliderKinds::Mesh, faceCount, vertexCount, mode, movable, position, cell, subCell)
{
}

MeshCollider::MeshCollider(ColliderKind kind, std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode,
                           std::uint8_t movable, const float* at, std::int32_t cell, std::int32_t subCell)
    : Collider(kind, mode, movable, at, cell, subCell),
      faces(Capacity(faceCount)),
      responses(Capacity(faceCount), 0),
      vertexCapacity(static_cast<std::int32_t>(Capacity(vertexCount)))
{
    // Here position is the base class's member; the argument is at. The pivot keeps this first
    // value when the mesh moves later.
    for (int i = 0; i < 3; ++i)
        pivot[i] = position[i];
    // SlotFor never stores more vertices than this, so the storage does not move and pointers from
    // GetVertex stay valid while faces are added.
    vertices.reserve(Capacity(vertexCount));
    if (movable == 1)
        restVertices.reserve(Capacity(vertexCount));
}

MeshCollider::~MeshCollider() = default;

std::int32_t MeshCollider::SlotFor(const float* point)
{
    std::int32_t slot = -1;
    if (index.Find(point[0], point[1], point[2], slot))
        return slot;
    const bool full = static_cast<std::int32_t>(vertices.size()) >= vertexCapacity;
    // The new slot is the index the push below will fill. A refused point is entered as -1: with
    // capacity 2, three different points get 0, 1 and -1.
    slot = full ? -1 : static_cast<std::int32_t>(vertices.size());
    index.Enter(point[0], point[1], point[2], slot);
    if (slot >= 0) {
        vertices.push_back({point[0], point[1], point[2]});
        if (movable == 1)
            restVertices.push_back(vertices.back());
    }
    return slot;
}

void MeshCollider::AddFace(const float* const* points, std::int32_t count, FaceResponse response)
{
    if (!points)
        count = 0;
    auto face = std::make_unique<ColliderFace>(count);
    std::int32_t first[3] = {-1, -1, -1};
    for (std::int32_t k = 0; k < count; ++k) {
        if (!points[k])
            continue;
        const std::int32_t slot = SlotFor(points[k]);
        if (slot < 0)
            continue;
        face->AddIndex(slot);
        if (k < 3)
            first[k] = slot;
    }
    // The normal needs the first three given points, each with a slot; a later point does not
    // stand in for a missing one. Points (1, 0, 0), (0, 1, 0), (0, 0, 0) give (0, 0, 1), so the
    // corners run counterclockwise seen from the side the normal points to.
    if (first[0] >= 0 && first[1] >= 0 && first[2] >= 0) {
        const Point& p0 = vertices[static_cast<std::size_t>(first[0])];
        const Point& p1 = vertices[static_cast<std::size_t>(first[1])];
        const Point& p2 = vertices[static_cast<std::size_t>(first[2])];
        float e1[3], e2[3];
        for (int i = 0; i < 3; ++i) {
            e1[i] = p0[i] - p2[i];
            e2[i] = p1[i] - p2[i];
        }
        NormalizeVector3(e1);
        NormalizeVector3(e2);
        float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        NormalizeVector3(n);
        face->SetNormal(n[0], n[1], n[2]);
    }
    // The points were entered before this search, so a dropped face has still used up vertex
    // slots.
    auto empty = std::find(faces.begin(), faces.end(), nullptr);
    if (empty == faces.end())
        return;
    responses[static_cast<std::size_t>(empty - faces.begin())] = response;
    *empty = std::move(face);
}

void MeshCollider::SetPosition(float x, float y, float z)
{
    if (IsAt(x, y, z))
        return;
    const float delta[3] = {x - position[0], y - position[1], z - position[2]};
    for (Point& vertex : vertices) {
        for (int i = 0; i < 3; ++i)
            vertex[i] += delta[i];
    }
    // The pivot and the rest vertices stay behind on purpose: SetOrientation measures from them
    // and adds the present position itself.
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void MeshCollider::SetOrientation(const float* forward, const float* side, const float* up)
{
    if (movable != 1)
        return;
    float turn[16];
    MatrixFromAxes(forward, side, up, turn);
    // With pivot (10, 0, 0), position (10, 0, 5) and rest vertex (12, 0, 0), the relative point is
    // (2, 0, 0). A side axis of (0, 0, 1) turns it to (0, 0, 2), and the vertex becomes (10, 0,
    // 7).
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        const float relative[4] = {restVertices[v][0] - pivot[0], restVertices[v][1] - pivot[1],
                                   restVertices[v][2] - pivot[2], 1.0f};
        float turned[4];
        TransformPoint(relative, turn, turned);
        for (int i = 0; i < 3; ++i)
            vertices[v][i] = turned[i] + position[i];
    }
}

ColliderFace* MeshCollider::GetFace(std::int32_t i) const
{
    if (i < 0 || i >= GetFaceCapacity())
        return nullptr;
    return faces[static_cast<std::size_t>(i)].get();
}

FaceResponse MeshCollider::GetResponse(std::int32_t i) const
{
    // Outside the capacity the answer is -1, while an empty slot still holds its initial 0.
    if (i < 0 || i >= GetFaceCapacity())
        return -1;
    return responses[static_cast<std::size_t>(i)];
}

const float* MeshCollider::GetVertex(std::int32_t i) const
{
    if (i < 0 || i >= static_cast<std::int32_t>(vertices.size()))
        return nullptr;
    return vertices[static_cast<std::size_t>(i)].data();
}
