#pragma once

#include <cstdint>

// Free geometry of the collision tests, on vectors of three floats.

// (p - planePoint) . normal, truncated toward zero: with a unit normal, the signed distance
// from the plane with its fraction cut off (so less than one unit on either side is 0).
// Beyond the range of i32 it is held at the range's ends; not a number gives 0.
std::int32_t PlaneSide(const float* p, const float* normal, const float* planePoint);

// Where the line (segment when segmentOnly is 1) from p0 to p1 meets the plane; false when
// it runs parallel to it or, for a segment, meets it outside p0 .. p1. `out` may be null.
bool SegmentPlaneIntersect(const float* p0, const float* p1, const float* planePoint, const float* normal,
                           std::uint8_t segmentOnly, float* out);

// True when the three triangles p forms with the sides of (a, b, c) do not outgrow the
// triangle by more than 300/750000 of its area.
bool PointInTriangle(const float* p, const float* a, const float* b, const float* c);

// Heron's formula from the three side lengths. A product that rounding made negative (a
// point on a side) is taken as 0.
float TriangleArea(float a, float b, float c);

// out = a - b.
void VectorSubtract(const float* a, const float* b, float* out);
