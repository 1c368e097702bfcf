/*
 * Supplies the camera with a turn's axis, as a cross product, and its size, as an angle, with a
 * test for a zero axis.
 */
#include "render/CameraGeometry.h"

#include <cmath>

void CrossProduct(const float* a, const float* b, float* out3)
{
    out3[0] = a[1] * b[2] - a[2] * b[1];
    out3[1] = a[2] * b[0] - a[0] * b[2];
    out3[2] = a[0] * b[1] - a[1] * b[0];
}

bool TryAngleBetween(const float* a, const float* b, float& degrees)
{
    const float lengths = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) *
                          std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (lengths == 0.0f)
        return false;
    const float cosine = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / lengths;
    if (cosine < -1.0f || cosine > 1.0f)
        return false;
    // acos gives 0 to 180 degrees with no sign, so the turn's sense has to come from the order of
    // the cross product.
    degrees = static_cast<float>(std::acos(static_cast<double>(cosine)) * 180.0 / 3.14159265);
    return true;
}

bool IsZeroVector(const float* v)
{
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}
