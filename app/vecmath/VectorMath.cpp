/*
 * Does the vector, matrix and angle arithmetic on plain float arrays owned by the caller, keeping
 * no state. A matrix holds left, up, forward and translation at indices 0, 4, 8 and 12.
 * BasisFromDirection rests on CrossNormalized, which turns to PerpendicularTo when its product is
 * zero, so a direction parallel to the y axis still gets a full basis.
 */
#include "app/vecmath/VectorMath.h"

#include <cmath>

void MatrixFromAxes(const float* forward, const float* left, const float* up, float* out)
{
    for (int i = 0; i < 3; ++i) {
        out[i] = left[i];
        out[4 + i] = up[i];
        out[8 + i] = forward[i];
        out[12 + i] = 0.0f;
    }
    out[3] = out[7] = out[11] = 0.0f;
    out[15] = 1.0f;
}

void TransformPoint(const float* p, const float* m, float* out)
{
    // All three sums are finished before out is written, so out may be p. The translation is added
    // in full whatever p[3] holds; w is only copied through, so both arrays need four floats.
    const float x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
    const float y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
    const float z = p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = p[3];
}

void SetIdentityMatrix(float* m)
{
    // Multiples of five (0, 5, 10, 15) are the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void NormalizeVector3(float* v)
{
    const float sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // A zero vector is left as it is rather than divided by zero.
    if (sum > 0.0f) {
        const float scale = 1.0f / std::sqrt(sum);
        v[0] *= scale;
        v[1] *= scale;
        v[2] *= scale;
    }
}

float DotProduct(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void PerpendicularTo(const float* a, float* out)
{
    // Picks a non-zero component to divide by, chooses the other two freely and solves for a zero
    // dot product: (1, 2, 4) gives 2, 3 and -(2 + 6) / 4 = -2. Since out is written while a is
    // still read, they must be different arrays. A zero a leaves out unset here.
    if (a[2] != 0.0f) {
        out[0] = a[0] + 1.0f;
        out[1] = a[1] + 1.0f;
        out[2] = -(a[0] * out[0] + a[1] * out[1]) / a[2];
    } else if (a[1] != 0.0f) {
        out[0] = a[0] + 1.0f;
        out[2] = a[2] + 1.0f;
        out[1] = -(a[0] * out[0] + a[2] * out[2]) / a[1];
    } else if (a[0] != 0.0f) {
        out[1] = a[1] + 1.0f;
        out[2] = a[2] + 1.0f;
        out[0] = -(a[1] * out[1] + a[2] * out[2]) / a[0];
    }
    NormalizeVector3(out);
    // For inputs like (-1, -1, z) the formula yields zero (or overflows for extreme ones); fall
    // back to the unit axis least aligned with a, made orthogonal, so a non-zero a never
    // gives a zero or non-finite result.
    const float length = DotProduct(out, out);
    const bool nonZeroInput = a[0] != 0.0f || a[1] != 0.0f || a[2] != 0.0f;
    // After normalising, the squared length is about 1 or 0, so 0.5 separates them; a NaN also
    // fails the comparison and lands here.
    if (nonZeroInput && !(length > 0.5f && std::isfinite(length))) {
        const float ax = std::fabs(a[0]), ay = std::fabs(a[1]), az = std::fabs(a[2]);
        out[0] = 0.0f;
        out[1] = 0.0f;
        out[2] = 0.0f;
        // For (-1, -1, 2) the x axis is chosen, and taking away its part along a leaves about
        // (0.91, -0.18, 0.37).
        if (ax <= ay && ax <= az)
            out[0] = 1.0f;
        else if (ay <= az)
            out[1] = 1.0f;
        else
            out[2] = 1.0f;
        // Remove the part along a and normalise again.
        float unit[3] = {a[0], a[1], a[2]};
        NormalizeVector3(unit);
        const float along = DotProduct(out, unit);
        for (int i = 0; i < 3; ++i)
            out[i] -= along * unit[i];
        NormalizeVector3(out);
    }
}

void CrossNormalized(const float* a, const float* b, float* out)
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    // Parallel or zero inputs have no cross product, so any direction square to a serves.
    // PerpendicularTo reads a after out was overwritten, so out must not be a.
    if (x == 0.0f && y == 0.0f && z == 0.0f)
        PerpendicularTo(a, out);
    else
        NormalizeVector3(out);
}

void BasisFromDirection(const float* forward, float* left, float* up)
{
    const float yAxis[3] = {0.0f, 1.0f, 0.0f};
    // A forward of (0, 0, 1) gives left (1, 0, 0) and up (0, 1, 0). The order of the operands
    // fixes these signs.
    CrossNormalized(yAxis, forward, left);
    CrossNormalized(forward, left, up);
}

float AngleBetween(float* a, float* b)
{
    NormalizeVector3(a);
    NormalizeVector3(b);
    const float p = std::sqrt(DotProduct(a, a)) * std::sqrt(DotProduct(b, b));
    if (p == 0.0f)
        return 0.0f;
    float c = DotProduct(a, b) / p;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    if (c > 1.0f)
        c = 1.0f;
    else if (c < -1.0f)
        c = -1.0f;
    return static_cast<float>(std::acos(c) * 180.0 / 3.141592653589793);
}

float Distance(const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    const float dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
