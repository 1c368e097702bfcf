#pragma once

#include <cstdint>

#include "physics/MeshCollider.h"

// A mesh of six four-cornered faces built from sizes about a centre. With outward = 1 the
// face normals point away from the centre (a solid block), otherwise towards it (a room).
class BoxCollider : public MeshCollider {
public:
    // `responses` holds one value per face in the order +z, -z, -x, +x, +y, -y; without it
    // no face answers.
    BoxCollider(float sizeX, float sizeZ, float sizeY, std::uint8_t outward, ColliderMode mode,
                std::uint8_t movable, const float* centre, const std::int32_t* responses, std::int32_t cell,
                std::int32_t subCell);

    float GetSizeX() const { return sizeX; }
    float GetSizeZ() const { return sizeZ; }
    float GetSizeY() const { return sizeY; }

private:
    float sizeX, sizeZ, sizeY;
};
