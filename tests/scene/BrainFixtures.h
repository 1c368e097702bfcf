#pragma once

#include <cmath>

#include "app/vecmath/VectorMath.h"
#include "scene/Entity.h"

// Turns an entity to face the horizontal direction at `degrees` from +z towards +x.
inline void FaceHeading(Entity& entity, float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float forward[3] = {std::sin(radians), 0.0f, std::cos(radians)};
    float left[3], up[3];
    BasisFromDirection(forward, left, up);
    entity.SetAxes(forward, left, up);
}

// Faces an entity exactly along one axis direction.
inline void FaceAlong(Entity& entity, float x, float y, float z)
{
    const float forward[3] = {x, y, z};
    float left[3], up[3];
    BasisFromDirection(forward, left, up);
    entity.SetAxes(forward, left, up);
}
