#include "physics/MotionRotation.h"

#include "app/vecmath/VectorMath.h"
#include "render/Rotation.h"

// Computed rather than read back from the GL matrix stack: the same values, and no context
// needed on the calling thread.
void BuildRotationAboutLine(float angleDeg, const float* linePoint, const float* secondLinePoint, float* matrix16)
{
    ComputeRotationMatrix(angleDeg, secondLinePoint[0] - linePoint[0], secondLinePoint[1] - linePoint[1],
                          secondLinePoint[2] - linePoint[2], matrix16);
}

void TransformAboutLine(float* point, const float* linePoint, const float*, const float* matrix16)
{
    const float local[4] = {point[0] - linePoint[0], point[1] - linePoint[1], point[2] - linePoint[2], 1.0f};
    float turned[4];
    TransformPoint(local, matrix16, turned);
    for (int i = 0; i < 3; ++i)
        point[i] = turned[i] + linePoint[i];
}

void RotatePointAboutLine(float* point, float angleDeg, const float* linePoint, const float* secondLinePoint)
{
    float matrix[16] = {};
    BuildRotationAboutLine(angleDeg, linePoint, secondLinePoint, matrix);
    TransformAboutLine(point, linePoint, secondLinePoint, matrix);
}
