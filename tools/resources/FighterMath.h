#pragma once

#include <cmath>

// Small vector and quaternion helpers for posing the generated fighters. Quaternions are
// (x, y, z, w) and rotate column vectors as the skeletal animator does.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a)
{
    const float length = Length(a);
    return length > 0 ? a * (1.0f / length) : a;
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

// Hamilton product: a after b.
inline Quat operator*(Quat a, Quat b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

inline Quat AxisAngle(Vec3 axis, float degrees)
{
    const float half = degrees * 3.14159265358979f / 360.0f;
    const Vec3 unit = Normalized(axis);
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// Turns about z first, then x, then y (all in the parent's axes).
inline Quat Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return AxisAngle({0, 1, 0}, yDegrees) * AxisAngle({1, 0, 0}, xDegrees) * AxisAngle({0, 0, 1}, zDegrees);
}

inline Vec3 Rotate(Quat q, Vec3 v)
{
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}
