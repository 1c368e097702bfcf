/*
 * Checks the plane, segment and triangle helpers of the collision code against answers that can be
 * worked out by hand. The tests share no state: each builds its vectors locally and hands them
 * over as raw float pointers. The cases gather at the limits: truncation close to a plane,
 * distances beyond the integer range, parallel segments, and rounding on nearly flat triangles.
 * That rounding matters to the last test, where a point on an edge shared by two triangles must
 * not slip between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/vecmath/VectorMath.h"
#include "physics/CollisionGeometry.h"
#include "tests/physics/PhysicsFixtures.h"

namespace {

TEST(PlaneSide, TruncatesTheSignedDistanceTowardZero)
{
    const Vec3 up = {0, 1, 0};
    const Vec3 onPlane = {5, 10, -3};
    const struct {
        float y;
        // The plane is at y = 10, so 8.5 is -1.5 away and gives -1, where rounding down would give
        // -2. Anything less than one unit off, on either side, counts as on the plane.
        std::int32_t side;
    } cases[] = {{10.9f, 0}, {11.0f, 1}, {8.5f, -1}, {9.1f, 0}, {10.0f, 0}, {47.99f, 37}};
    for (const auto& c : cases) {
        const Vec3 p = {1, c.y, 7};
        EXPECT_EQ(PlaneSide(p.data(), up.data(), onPlane.data()), c.side) << "y " << c.y;
    }
}

TEST(PlaneSide, HoldsHugeDistancesAtTheEndsOfTheRangeAndNotANumberAtZero)
{
    const Vec3 up = {0, 1, 0};
    const Vec3 origin = {0, 0, 0};
    const Vec3 far = {0, 1e20f, 0};
    const Vec3 deep = {0, -1e20f, 0};
    const Vec3 lost = {0, std::numeric_limits<float>::quiet_NaN(), 0};
    // Converting an out-of-range float to an integer is undefined in C++, so the limits must be
    // applied first. The upper check is loose because a float cannot hold 2147483647 exactly,
    // while the minimum, -2147483648, is exact.
    EXPECT_GT(PlaneSide(far.data(), up.data(), origin.data()), 2000000000);
    EXPECT_EQ(PlaneSide(deep.data(), up.data(), origin.data()), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlaneSide(lost.data(), up.data(), origin.data()), 0);
}

TEST(SegmentPlaneIntersect, FindsTheCrossingWithinTheSegmentOrOnTheLine)
{
    const Vec3 up = {0, 1, 0};
    const Vec3 onPlane = {0, 10, 0};
    const Vec3 below = {2, 0, 4}, above = {2, 40, 4}, higher = {2, 20, 4};
    Vec3 out = {-1, -1, -1};
    ASSERT_TRUE(SegmentPlaneIntersect(below.data(), above.data(), onPlane.data(), up.data(), 1, out.data()));
    EXPECT_EQ(out, (Vec3{2, 10, 4}));

    // The fifth argument chooses segment (1) or endless line (0). From y = 20 to 40 the plane at
    // 10 is met at -0.5 of the length, so only the line reaches it.
    EXPECT_FALSE(SegmentPlaneIntersect(higher.data(), above.data(), onPlane.data(), up.data(), 1, out.data()))
        << "the plane lies before the segment's start";
    ASSERT_TRUE(SegmentPlaneIntersect(higher.data(), above.data(), onPlane.data(), up.data(), 0, out.data()));
    EXPECT_FLOAT_EQ(out[1], 10.0f) << "as a line it still meets the plane";

    const Vec3 level = {9, 0, 4};
    EXPECT_FALSE(SegmentPlaneIntersect(below.data(), level.data(), onPlane.data(), up.data(), 0, out.data()))
        << "parallel";
    // The output point is optional: a null pointer still gets the yes or no.
    EXPECT_TRUE(SegmentPlaneIntersect(below.data(), above.data(), onPlane.data(), up.data(), 1, nullptr));
}

TEST(TriangleArea, HeronsFormulaWithRoundingBelowZeroTakenAsZero)
{
    EXPECT_FLOAT_EQ(TriangleArea(3, 4, 5), 6.0f);
    EXPECT_EQ(TriangleArea(1, 2, 3), 0.0f);
    // Side lengths of a point on the diagonal of a 50 x 130 rectangle, as the floats give them:
    // the product comes out just below zero.
    const Vec3 a = {0, 0, 0}, c = {50, 0, 130}, p = {2.5f, 0, 6.5f};
    const float sides[3] = {Distance(p.data(), c.data()), Distance(p.data(), a.data()), Distance(c.data(), a.data())};
    const float s = (sides[0] + sides[1] + sides[2]) / 2.0f;
    // Guards the fixture: were this product not negative, the NaN check below would prove nothing
    // about the square root.
    ASSERT_LT((s - sides[0]) * s * (s - sides[1]) * (s - sides[2]), 0.0f) << "the fixture rounds below zero";
    const float area = TriangleArea(sides[0], sides[1], sides[2]);
    EXPECT_FALSE(std::isnan(area));
    EXPECT_LT(area, 0.01f);
}

TEST(PointInTriangle, InsideOutsideAndOnTheSharedDiagonalOfAFan)
{
    const Vec3 c0 = {0, 0, 0}, c1 = {0, 0, 130}, c2 = {50, 0, 130}, c3 = {50, 0, 0};
    const Vec3 inside = {10, 0, 100}, outside = {40, 0, 20}, beyond = {-1, 0, 60};
    EXPECT_TRUE(PointInTriangle(inside.data(), c0.data(), c1.data(), c2.data()));
    // This point lies within the rectangle but in its other half: at z = 20 the diagonal is at x =
    // 7.7, well short of 40.
    EXPECT_FALSE(PointInTriangle(outside.data(), c0.data(), c1.data(), c2.data()));
    EXPECT_FALSE(PointInTriangle(beyond.data(), c0.data(), c1.data(), c2.data()));

    // On the diagonal c0 - c2 that both triangles of the fan share: one of them holds it.
    for (const Vec3& onDiagonal : {Vec3{2.5f, 0, 6.5f}, Vec3{20, 0, 52}, Vec3{45, 0, 117}}) {
        const bool held = PointInTriangle(onDiagonal.data(), c0.data(), c1.data(), c2.data()) ||
                          PointInTriangle(onDiagonal.data(), c0.data(), c2.data(), c3.data());
        EXPECT_TRUE(held) << onDiagonal[0] << ", " << onDiagonal[2];
    }
    // On a 50 x 100 floor, side lengths alone make this point's flat triangle too large.
    const Vec3 d1 = {0, 0, 100}, d2 = {50, 0, 100}, d3 = {50, 0, 0}, onEdge = {17.5f, 0, 35};
    EXPECT_TRUE(PointInTriangle(onEdge.data(), c0.data(), d1.data(), d2.data()) ||
                PointInTriangle(onEdge.data(), c0.data(), d2.data(), d3.data()));
}

}  // namespace
