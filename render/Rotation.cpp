/*
 * Builds rotation matrices either by formula or by letting OpenGL do the work, chosen by one
 * process-wide setting that BuildRotationMatrix reads on each call. Both paths start from the
 * identity, so the output is filled even when no rotation is written over it.
 */
#include "render/Rotation.h"

#include <atomic>
#include <cmath>

#include <GL/gl.h>

namespace {

std::atomic<RotationSource> currentSource{RotationSource::OpenGL};

void SetIdentity(float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

float Length(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

RotationSource SetRotationSource(RotationSource source)
{
    // The exchange stores the new source and returns the old one in a single atomic step, which
    // lets a caller restore it later.
    return currentSource.exchange(source);
}

RotationSource CurrentRotationSource()
{
    return currentSource.load();
}

bool IsNegligibleAxis(const float* direction3)
{
    const float x = direction3[0], y = direction3[1], z = direction3[2];
    // A direction along a coordinate axis needs no normalising and turns at any length.
    const int nonZero = (x != 0.0f) + (y != 0.0f) + (z != 0.0f);
    // A single non-zero component skips the cutoff: (0, 1e-6, 0) still turns, while (1e-6, 1e-6,
    // 0) counts as negligible.
    if (nonZero == 1)
        return false;
    return nonZero == 0 || Length(x, y, z) <= RotationAxisCutoff;
}

void BuildRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16)
{
    if (currentSource.load() == RotationSource::Computed)
        ComputeRotationMatrix(angleDeg, x, y, z, matrix16);
    else
        ReadGlRotationMatrix(angleDeg, x, y, z, matrix16);
}

void ComputeRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16)
{
    SetIdentity(matrix16);
    const float direction[3] = {x, y, z};
    if (IsNegligibleAxis(direction))
        return;
    const float length = Length(x, y, z);
    // The division and the trigonometry run in double, and only the finished elements are narrowed
    // to float.
    const double u[3] = {x / static_cast<double>(length), y / static_cast<double>(length),
                         z / static_cast<double>(length)};
    const double radians = angleDeg * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1.0 - c;
    // Column-major: row r of column k at k * 4 + r.
    matrix16[0] = static_cast<float>(u[0] * u[0] * t + c);
    matrix16[1] = static_cast<float>(u[1] * u[0] * t + u[2] * s);
    matrix16[2] = static_cast<float>(u[0] * u[2] * t - u[1] * s);
    matrix16[4] = static_cast<float>(u[0] * u[1] * t - u[2] * s);
    matrix16[5] = static_cast<float>(u[1] * u[1] * t + c);
    matrix16[6] = static_cast<float>(u[1] * u[2] * t + u[0] * s);
    matrix16[8] = static_cast<float>(u[0] * u[2] * t + u[1] * s);
    matrix16[9] = static_cast<float>(u[1] * u[2] * t - u[0] * s);
    matrix16[10] = static_cast<float>(u[2] * u[2] * t + c);
}

void ReadGlRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16)
{
    // Without a current context nothing is read back and the identity stays.
    SetIdentity(matrix16);
    // The push and pop keep the caller's matrix intact, and loading the identity keeps it out of
    // the result. The read is from the modelview stack, so that mode must be selected for the
    // rotation to land there.
    glPushMatrix();
    glLoadIdentity();
    glRotated(angleDeg, x, y, z);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix16);
    glPopMatrix();
}
