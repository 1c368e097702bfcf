/*
 * Fixes the base class's kind to Sphere, forwards the placement and stores the radius as given.
 */
#include "physics/SphereCollider.h"

SphereCollider::SphereCollider(float radius, ColliderMode mode, std::uint8_t movable, const float* centre,
                               std::int32_t cell, std::int32_t subCell)
    : Collider(ColliderKinds::Sphere, mode, movable, centre, cell, subCell), radius(radius)
{
}
