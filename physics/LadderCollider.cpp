/*
 * Picks three faces of a mesh by response and derives the edge midpoints and the climb normal from
 * them. An edge is the pair of vertex slots that the top or bottom face has in common with the
 * climb face, so this relies on the mesh giving equal points one slot. Found faces are kept, so
 * the mesh must be filled before the first query.
 */
#include "physics/LadderCollider.h"

LadderCollider::LadderCollider(std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode,
                               std::uint8_t movable, const float* position, std::int32_t cell,
                               std::int32_t subCell, std::int32_t upperCell, std::int32_t upperSubCell,
                               std::int32_t lowerCell, std::int32_t lowerSubCell)
    : MeshCollider(ColliderKinds::Ladder, faceCount, vertexCount, mode, movable, position, cell, subCell),
      upperCell(upperCell),
      upperSubCell(upperSubCell),
      lowerCell(lowerCell),
      lowerSubCell(lowerSubCell)
{
}

ColliderFace* LadderCollider::FindFace(ColliderFace*& cached, FaceResponse response)
{
    // A hit is kept for good, so a face added later with the same response goes unseen. A miss
    // leaves the cache null and the next call scans again.
    if (!cached) {
        for (std::int32_t i = 0; i < GetFaceCapacity(); ++i) {
            if (GetFace(i) && GetResponse(i) == response)
                cached = GetFace(i);
        }
    }
    return cached;
}

ColliderFace* LadderCollider::GetClimbFace()
{
    return FindFace(climbFace, Responses::ClimbFace);
}

ColliderFace* LadderCollider::GetTopFace()
{
    return FindFace(topFace, Responses::LadderTop);
}

ColliderFace* LadderCollider::GetBottomFace()
{
    return FindFace(bottomFace, Responses::LadderBottom);
}

// Compares slots, not coordinates: climb corners 0, 1, 2, 3 and edge corners 3, 2, 5, 4 give a = 2
// and b = 3. A single match still writes a, so use the outputs only on true.
bool LadderCollider::SharedPair(ColliderFace* edge, std::int32_t& a, std::int32_t& b)
{
    ColliderFace* climb = GetClimbFace();
    if (!climb || !edge)
        return false;
    int found = 0;
    for (std::int32_t c = 0; c < climb->GetCount() && found < 2; ++c) {
        const std::int32_t slot = climb->GetVertexIndex(c);
        for (std::int32_t e = 0; e < edge->GetCount(); ++e) {
            if (slot < 0 || edge->GetVertexIndex(e) != slot)
                continue;
            (found == 0 ? a : b) = slot;
            ++found;
            break;  // a further match ends only this corner's walk
        }
    }
    return found == 2;
}

bool LadderCollider::IsComplete()
{
    ColliderFace* faces[3] = {GetClimbFace(), GetTopFace(), GetBottomFace()};
    for (ColliderFace* face : faces) {
        if (!face || face->GetCount() < 3)
            return false;
    }
    std::int32_t a = -1, b = -1;
    return SharedPair(faces[1], a, b) && SharedPair(faces[2], a, b);
}

LadderCollider::Point LadderCollider::Midpoint(ColliderFace* edge)
{
    std::int32_t a = -1, b = -1;
    if (!SharedPair(edge, a, b))
        return {0.0f, 0.0f, 0.0f};
    // Corners only ever receive slots of stored vertices, so neither pointer is null. Corners (0,
    // 4, 0) and (2, 4, 0) give (1, 4, 0).
    const float* pa = GetVertex(a);
    const float* pb = GetVertex(b);
    return {(pa[0] + pb[0]) / 2.0f, (pa[1] + pb[1]) / 2.0f, (pa[2] + pb[2]) / 2.0f};
}

LadderCollider::Point LadderCollider::ClimbNormal()
{
    ColliderFace* climb = GetClimbFace();
    if (!climb)
        return {0.0f, 0.0f, 0.0f};
    return {climb->GetNormal(0), climb->GetNormal(1), climb->GetNormal(2)};
}

const LadderCollider::Point& LadderCollider::Cached(std::optional<Point>& cache, Point (LadderCollider::*compute)())
{
    if (!cache || movable != 0)
        cache = (this->*compute)();
    return *cache;
}

// The index is not checked here or in the two getters below; it must be 0 to 2.
float LadderCollider::GetTopMidpoint(std::int32_t i)
{
    return Cached(topMidpoint, &LadderCollider::TopMidpoint)[static_cast<std::size_t>(i)];
}

float LadderCollider::GetBottomMidpoint(std::int32_t i)
{
    return Cached(bottomMidpoint, &LadderCollider::BottomMidpoint)[static_cast<std::size_t>(i)];
}

float LadderCollider::GetClimbNormal(std::int32_t i)
{
    return Cached(climbNormal, &LadderCollider::ClimbNormal)[static_cast<std::size_t>(i)];
}
