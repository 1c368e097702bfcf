#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "physics/MeshCollider.h"

// A mesh whose climb face (response 2), top face (3) and bottom face (4) make a ladder, with
// the cell keys an entity takes at its top (upper) and at its bottom (lower). The faces are
// found once; the midpoints of the top and bottom edges and the climb normal are cached,
// and recomputed on every use while the ladder is movable.
class LadderCollider : public MeshCollider {
public:
    LadderCollider(std::int32_t faceCount, std::int32_t vertexCount, ColliderMode mode, std::uint8_t movable,
                   const float* position, std::int32_t cell, std::int32_t subCell, std::int32_t upperCell,
                   std::int32_t upperSubCell, std::int32_t lowerCell, std::int32_t lowerSubCell);

    std::int32_t GetUpperCell() const { return upperCell; }
    std::int32_t GetUpperSubCell() const { return upperSubCell; }
    std::int32_t GetLowerCell() const { return lowerCell; }
    std::int32_t GetLowerSubCell() const { return lowerSubCell; }

    // The last face of each response; null when the ladder has none.
    ColliderFace* GetClimbFace();
    ColliderFace* GetTopFace();
    ColliderFace* GetBottomFace();
    // True when the three faces exist, have three corners or more, and the top and bottom
    // faces each share two corners with the climb face.
    bool IsComplete();

    // Component i of the midpoint of the corners the top (bottom) face shares with the climb
    // face, and of the climb face's normal. All 0 on a ladder that is not complete.
    float GetTopMidpoint(std::int32_t i);
    float GetBottomMidpoint(std::int32_t i);
    float GetClimbNormal(std::int32_t i);

private:
    using Point = std::array<float, 3>;

    ColliderFace* FindFace(ColliderFace*& cached, FaceResponse response);
    // The two corners `edge` shares with the climb face, in the climb face's corner order.
    bool SharedPair(ColliderFace* edge, std::int32_t& a, std::int32_t& b);
    Point Midpoint(ColliderFace* edge);
    const Point& Cached(std::optional<Point>& cache, Point (LadderCollider::*compute)());
    Point TopMidpoint() { return Midpoint(GetTopFace()); }
    Point BottomMidpoint() { return Midpoint(GetBottomFace()); }
    Point ClimbNormal();

    std::int32_t upperCell, upperSubCell, lowerCell, lowerSubCell;
    ColliderFace* climbFace = nullptr;
    ColliderFace* topFace = nullptr;
    ColliderFace* bottomFace = nullptr;
    std::optional<Point> topMidpoint, bottomMidpoint, climbNormal;
};
