#include "physics/BoxCollider.h"

namespace {

// Corner signs (x, y, z) relative to the centre.
constexpr int CornerSigns[8][3] = {
    {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}, {+1, +1, -1},
    {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1},
};

// Corners of the faces +z, -z, -x, +x, +y, -y, wound so that the normal points out...
constexpr int OutwardFaces[6][4] = {
    {1, 7, 6, 2}, {0, 3, 5, 4}, {1, 0, 4, 7}, {2, 6, 5, 3}, {0, 1, 2, 3}, {4, 5, 6, 7},
};
// ... or in.
constexpr int InwardFaces[6][4] = {
    {1, 2, 6, 7}, {0, 4, 5, 3}, {1, 7, 4, 0}, {2, 3, 5, 6}, {0, 3, 2, 1}, {4, 7, 6, 5},
};

}  // namespace

BoxCollider::BoxCollider(float sizeX, float sizeZ, float sizeY, std::uint8_t outward, ColliderMode mode,
                         std::uint8_t movable, const float* centre, const std::int32_t* responses,
                         std::int32_t cell, std::int32_t subCell)
    : MeshCollider(ColliderKinds::Box, 6, 8, mode, movable, centre, cell, subCell),
      sizeX(sizeX),
      sizeZ(sizeZ),
      sizeY(sizeY)
{
    const float half[3] = {sizeX / 2.0f, sizeY / 2.0f, sizeZ / 2.0f};
    float corners[8][3];
    for (int k = 0; k < 8; ++k) {
        for (int i = 0; i < 3; ++i)
            corners[k][i] = position[i] + static_cast<float>(CornerSigns[k][i]) * half[i];
    }
    const int(*windings)[4] = outward == 1 ? OutwardFaces : InwardFaces;
    for (int f = 0; f < 6; ++f) {
        const float* points[4];
        for (int c = 0; c < 4; ++c)
            points[c] = corners[windings[f][c]];
        AddFace(points, 4, responses ? responses[f] : -1);
    }
}
