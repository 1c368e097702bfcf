/*
 * Holds the numbers of one motion and moves its clock on; displacing the entity is left to whoever
 * reads them.
 */
#include "scene/Motion.h"

#include "app/vecmath/VectorMath.h"

void Motion::SetTime(float t)
{
    // Setting 40 and then 56 leaves 40 as the previous time; setting 0 clears both, so no interval
    // reaches back into the former run.
    previousTime = t <= 0.0f ? 0.0f : time;
    time = t;
}

void Motion::SetDirection(float x, float y, float z)
{
    direction[0] = x;
    direction[1] = y;
    direction[2] = z;
    NormalizeVector3(direction);
}

void Motion::SetCentre(float x, float y, float z)
{
    centre[0] = x;
    centre[1] = y;
    centre[2] = z;
}

void Motion::SetAxis(float x, float y, float z)
{
    axis[0] = x;
    axis[1] = y;
    axis[2] = z;
}

void Motion::Stop()
{
    mode = -1;
    speed = 0.0f;
    acceleration = 0.0f;
    previousTime = 0.0f;
    time = 0.0f;
    endTime = 0.0f;
}
