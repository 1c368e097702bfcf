/*
 * Keeps position, size and unit axes together and passes placement on to the collider when one is
 * attached. A size change goes through the same position path as a plain move.
 */
#include "scene/EntityBody.h"

#include "app/vecmath/VectorMath.h"
#include "scene/BodyVolume.h"

namespace {

void CopyNormalised(const float* from, float* to)
{
    // NormalizeVector3 works in place, so the caller's vector is copied first and stays as it was.
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    NormalizeVector3(to);
}

}  // namespace

void EntityBody::SetPosition(float x, float y, float z)
{
    // A repeat must not overwrite the previous position: after a move from x 0 to x 5, setting 5
    // again still leaves 0 as the previous one.
    if (x == position[0] && y == position[1] && z == position[2])
        return;
    for (int i = 0; i < 3; ++i)
        previousPosition[i] = position[i];
    position[0] = x;
    position[1] = y;
    position[2] = z;
    if (volume)
        volume->SetPosition(x, y, z);
}

void EntityBody::SetAxes(const float* newForward, const float* newLeft, const float* newUp)
{
    CopyNormalised(newForward, forward);
    CopyNormalised(newLeft, left);
    CopyNormalised(newUp, up);
    if (volume)
        volume->SetOrientation(newForward, newLeft, newUp);
}

void EntityBody::SetSizeAndPosition(const float* at, float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    SetPosition(at[0], at[1], at[2]);
}
