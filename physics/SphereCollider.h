#pragma once

#include <cstdint>

#include "physics/Collider.h"

// A ball about its position; every fighter carries one that moves with its body.
class SphereCollider : public Collider {
public:
    SphereCollider(float radius, ColliderMode mode, std::uint8_t movable, const float* centre, std::int32_t cell,
                   std::int32_t subCell);

    float GetRadius() const { return radius; }

private:
    float radius;
};
