/*
 * Starts a joint's matrix as the identity and stores its world transform; the position's fourth
 * component keeps its initial 1.
 */
#include "model/Joint.h"

#include "app/vecmath/VectorMath.h"

Joint::Joint()
{
    SetIdentityMatrix(jointMatrix);
}

void Joint::SetWorldPosition(float x, float y, float z)
{
    worldPosition[0] = x;
    worldPosition[1] = y;
    worldPosition[2] = z;
}

void Joint::SetWorldRotation(float x, float y, float z, float w)
{
    worldRotation[0] = x;
    worldRotation[1] = y;
    worldRotation[2] = z;
    worldRotation[3] = w;
}
