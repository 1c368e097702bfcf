#pragma once

// Quaternions (x, y, z, w) and 4x4 column-major matrices in single precision, for posing.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

// Spherical blend along the shorter arc (q1 negated when the two point apart); linear when the
// two are within 1e-6 of each other. Not normalised.
Quaternion Slerp(const Quaternion& q0, Quaternion q1, float t);
// a (x) b, the Hamilton product with a on the left, normalised when its length is not 0.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);
// The rotation matrix of q, column-major, with no translation.
void QuaternionToMatrix(const Quaternion& q, float* matrix16);
void TranslationMatrix(float x, float y, float z, float* matrix16);
// out = a * b; out may not alias a or b.
void MatrixMultiply(const float* a, const float* b, float* out);
