/*
 * Works out which side of a plane a point is on, where a line crosses the plane and whether a
 * point lies in a triangle. The functions keep no state, so a caller can chain them: sides first,
 * then the crossing, then the triangle test on the crossing point.
 */
#include "physics/CollisionGeometry.h"

#include <cmath>
#include <limits>

#include "app/vecmath/VectorMath.h"

std::int32_t PlaneSide(const float* p, const float* normal, const float* planePoint)
{
    float relative[3];
    VectorSubtract(p, planePoint, relative);
    const float side = DotProduct(relative, normal);
    // Converting NaN to an integer is undefined and both range checks below would let it through,
    // so it is caught first.
    if (std::isnan(side))
        return 0;
    constexpr float low = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // 2^31 - 1 has no exact float and would round up to 2^31, which overflows the cast.
    constexpr float high = 2147483520.0f;  // the largest float below 2^31
    if (side <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (side >= high)
        return static_cast<std::int32_t>(high);
    return static_cast<std::int32_t>(side);
}

bool SegmentPlaneIntersect(const float* p0, const float* p1, const float* planePoint, const float* normal,
                           std::uint8_t segmentOnly, float* out)
{
    float toPlane[3], along[3];
    VectorSubtract(planePoint, p0, toPlane);
    VectorSubtract(p1, p0, along);
    const float num = DotProduct(normal, toPlane);
    const float den = DotProduct(normal, along);
    if (den == 0.0f)
        return false;
    // t is 0 at p0 and 1 at p1: for the plane y = 0 and a segment from y = -3 to y = 9, t = 3 / 12
    // = 0.25.
    const float t = num / den;
    if (segmentOnly == 1 && (t < 0.0f || t > 1.0f))
        return false;
    if (out) {
        for (int i = 0; i < 3; ++i)
            out[i] = p0[i] + t * along[i];
    }
    return true;
}

float TriangleArea(float a, float b, float c)
{
    const float s = (a + b + c) / 2.0f;
    // Sides 3, 4 and 5 give s = 6 and a product of 3 * 6 * 2 * 1 = 36, so the area is 6.
    const float product = (s - a) * s * (s - b) * (s - c);
    if (product < 0.0f)
        return 0.0f;
    return std::sqrt(product);
}

namespace {

// Half the cross product's length, in double precision: unlike Heron's formula on rounded
// side lengths it gives a flat triangle (a point on an edge) an area of practically zero.
double CornerArea(const float* p, const float* a, const float* b)
{
    const double u[3] = {double(a[0]) - p[0], double(a[1]) - p[1], double(a[2]) - p[2]};
    const double v[3] = {double(b[0]) - p[0], double(b[1]) - p[1], double(b[2]) - p[2]};
    const double x = u[1] * v[2] - u[2] * v[1];
    const double y = u[2] * v[0] - u[0] * v[2];
    const double z = u[0] * v[1] - u[1] * v[0];
    return std::sqrt(x * x + y * y + z * z) / 2.0;
}

}  // namespace

bool PointInTriangle(const float* p, const float* a, const float* b, const float* c)
{
    const double parts = CornerArea(p, a, b) + CornerArea(p, b, c) + CornerArea(p, c, a);
    const double whole = CornerArea(a, b, c);
    // A triangle of area 50 accepts sums below 50.02. A triangle of area 0 accepts no point, since
    // the comparison is strict.
    return parts < whole + whole / 750000.0 * 300.0;
}

void VectorSubtract(const float* a, const float* b, float* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}
