/*
 * Blends and multiplies quaternions and builds column-major matrices, from which a pose is
 * composed as matrix products. The functions share no state and write only to their return value
 * or output array.
 */
#include "render/Quaternion.h"

#include <cmath>

namespace {

constexpr float NearlyEqual = 1e-6f;

}  // namespace

Quaternion Slerp(const Quaternion& q0, Quaternion q1, float t)
{
    float c = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    // q and -q are the same rotation, so flipping one end when the dot product is negative changes
    // only the path, to the shorter arc.
    if (c < 0.0f) {
        c = -c;
        q1 = {-q1.x, -q1.y, -q1.z, -q1.w};
    }
    float a = 1.0f - t;
    float b = t;
    // Near c = 1 the sine approaches 0 and could not be divided by, and rounding may push c above
    // 1, where acos gives NaN; both cases keep the linear weights. With c = 0.5 and t = 0.5, omega
    // is 60 degrees and both weights are about 0.577.
    if (1.0f - c > NearlyEqual) {
        const float omega = std::acos(c);
        const float sinOmega = std::sin(omega);
        a = std::sin((1.0f - t) * omega) / sinOmega;
        b = std::sin(t * omega) / sinOmega;
    }
    return {a * q0.x + b * q1.x, a * q0.y + b * q1.y, a * q0.z + b * q1.z, a * q0.w + b * q1.w};
}

Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b)
{
    Quaternion r{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                 a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    const float squared = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    if (squared > 0.0f) {
        const float length = std::sqrt(squared);
        r = {r.x / length, r.y / length, r.z / length, r.w / length};
    }
    return r;
}

void QuaternionToMatrix(const Quaternion& q, float* m)
{
    // The formula holds for unit quaternions; another length would scale and distort the result.
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Column-major: m[column * 4 + row].
    m[0] = 1.0f - (yy + zz);
    m[1] = xy + wz;
    m[2] = xz - wy;
    m[3] = 0.0f;
    m[4] = xy - wz;
    m[5] = 1.0f - (xx + zz);
    m[6] = yz + wx;
    m[7] = 0.0f;
    m[8] = xz + wy;
    m[9] = yz - wx;
    m[10] = 1.0f - (xx + yy);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void TranslationMatrix(float x, float y, float z, float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void MatrixMultiply(const float* a, const float* b, float* out)
{
    // With column vectors the product applies b first, then a. Elements of out are written while a
    // and b are still being read, so they need separate storage.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
}
