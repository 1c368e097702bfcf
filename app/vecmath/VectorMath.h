#pragma once

// Free geometry shared by every subsystem. Vectors are three floats (a fourth, w, where a
// point meets a matrix); matrices are sixteen floats in OpenGL's column-major layout.

void MatrixFromAxes(const float* forward, const float* left, const float* up, float* out);
void TransformPoint(const float* point, const float* matrix, float* out);
void SetIdentityMatrix(float* matrix);
void BasisFromDirection(const float* forward, float* left, float* up);
void CrossNormalized(const float* a, const float* b, float* out);
void PerpendicularTo(const float* a, float* out);
// Normalises both arguments in place and answers the angle between them in degrees.
float AngleBetween(float* a, float* b);
float Distance(const float* a, const float* b);
void NormalizeVector3(float* v);
float DotProduct(const float* a, const float* b);
