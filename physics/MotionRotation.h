#pragma once

// Rotations about a line through two points, counter-clockwise seen from the second point
// towards the first. Matrices are 16 floats, column-major. The line points are not changed.

// The rotation by angleDeg about the direction secondLinePoint - linePoint.
void BuildRotationAboutLine(float angleDeg, const float* linePoint, const float* secondLinePoint, float* matrix16);
// point := matrix * (point - linePoint) + linePoint, for a point of three floats.
void TransformAboutLine(float* point, const float* linePoint, const float* secondLinePoint, const float* matrix16);
// Both of the above, once.
void RotatePointAboutLine(float* point, float angleDeg, const float* linePoint, const float* secondLinePoint);
