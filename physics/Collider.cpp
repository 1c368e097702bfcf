/*
 * Holds what colliders share, above all a position that changes only when a new one differs.
 */
#include "physics/Collider.h"

Collider::Collider(ColliderKind kind, ColliderMode mode, std::uint8_t movable, const float* at,
                   std::int32_t cell, std::int32_t subCell)
    : kind(kind), mode(mode), movable(movable), cell(cell), subCell(subCell)
{
    // Without a position the member initialisers stand, which leaves the collider at the origin.
    if (at) {
        for (int i = 0; i < 3; ++i)
            position[i] = at[i];
    }
}

bool Collider::IsAt(float x, float y, float z) const
{
    // The comparison is exact, so even the smallest move counts as a change.
    return x == position[0] && y == position[1] && z == position[2];
}

void Collider::SetPosition(float x, float y, float z)
{
    if (IsAt(x, y, z))
        return;
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void Collider::SetOrientation(const float*, const float*, const float*) {}

Collider* AsCollider(BodyVolume* volume)
{
    return dynamic_cast<Collider*>(volume);
}
