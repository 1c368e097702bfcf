/*
 * Fixes the results of the vector and matrix helpers, mainly for degenerate input such as zero or
 * parallel vectors. Vectors are bare float arrays and matrices are 16 floats stored column by
 * column. Several helpers write into an array the caller passes, and some also read or normalise
 * it in place, so its earlier contents matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/vecmath/VectorMath.h"

namespace {

void ExpectVector(const float* actual, float x, float y, float z)
{
    // Allows a few units in the last place, so rounded constants such as 0.70710677f can be used.
    EXPECT_FLOAT_EQ(actual[0], x);
    EXPECT_FLOAT_EQ(actual[1], y);
    EXPECT_FLOAT_EQ(actual[2], z);
}

TEST(VectorMath, MatrixFromAxesPlacesColumns)
{
    const float forward[3] = {0, 0, -1}, left[3] = {-1, 0, 0}, up[3] = {0, 1, 0};
    float m[16];
    MatrixFromAxes(forward, left, up, m);
    // Elements 0 to 2 hold left, 4 to 6 up and 8 to 10 forward, although forward is the first
    // argument. The last column is 0, 0, 0, 1.
    const float expected[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(VectorMath, TransformPointCopiesWAndAddsTranslation)
{
    float m[16];
    SetIdentityMatrix(m);
    const float p[4] = {1, 2, 3, 7};
    float out[4];
    TransformPoint(p, m, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 7);

    m[12] = 10;
    m[13] = 20;
    m[14] = 30;
    m[0] = 2;  // scale x
    TransformPoint(p, m, out);
    // x is 2 * 1 + 10 = 12, y is 2 + 20 and z is 3 + 30. Were the translation multiplied by w = 7,
    // x would be 72.
    ExpectVector(out, 12, 22, 33);
    EXPECT_EQ(out[3], 7);  // w does not scale the translation
}

TEST(VectorMath, CrossNormalizedFallsBackForParallelVectors)
{
    const float a[3] = {0, 1, 0}, b[3] = {0, 2, 0};
    float out[3];
    // The cross product of parallel vectors is zero and has no direction, so a unit vector
    // perpendicular to the first is expected instead.
    CrossNormalized(a, b, out);
    ExpectVector(out, 0.70710677f, 0, 0.70710677f);

    const float x[3] = {3, 0, 0}, y[3] = {0, 5, 0};
    CrossNormalized(x, y, out);
    ExpectVector(out, 0, 0, 1);
}

TEST(VectorMath, PerpendicularOfZeroLeavesOutNormalised)
{
    const float zero[3] = {0, 0, 0};
    // For a zero vector, out is an input too: its old value (0, 3, 4) has length 5 and comes back
    // as (0, 0.6, 0.8). It must therefore be initialised.
    float out[3] = {0, 3, 4};
    PerpendicularTo(zero, out);
    ExpectVector(out, 0, 0.6f, 0.8f);
    float untouched[3] = {0, 0, 0};
    PerpendicularTo(zero, untouched);
    ExpectVector(untouched, 0, 0, 0);
}

TEST(VectorMath, PerpendicularIsUnitAndOrthogonalForAwkwardInputs)
{
    // (-1, -1, z) makes the plain formula's two free components zero.
    const float inputs[][3] = {{-1, -1, 0.5f}, {-1, -1, -3}, {-1, 0.25f, 0}, {0, 0, 2}, {1e30f, 1e30f, 1e-30f},
                               {-1, -1, 1e-30f}, {5, 0, 0}};
    for (const auto& a : inputs) {
        // Starts at zero so that a call which leaves out unset gives length 0 and fails the check.
        float out[3] = {0, 0, 0};
        PerpendicularTo(a, out);
        const float length = std::sqrt(DotProduct(out, out));
        EXPECT_NEAR(length, 1.0f, 1e-5f) << a[0] << "," << a[1] << "," << a[2];
        // A normalised copy makes the dot product a cosine, so one tolerance suits inputs of very
        // different lengths.
        float unit[3] = {a[0], a[1], a[2]};
        NormalizeVector3(unit);
        EXPECT_NEAR(DotProduct(out, unit), 0.0f, 1e-4f);
    }
}

TEST(VectorMath, AngleBetweenNormalisesArgumentsAndClamps)
{
    float a[3] = {1, 0, 0}, b[3] = {0, 5, 0};
    EXPECT_FLOAT_EQ(AngleBetween(a, b), 90.0f);
    // The angle is in degrees, and the call has shortened b to unit length in the caller's array.
    ExpectVector(b, 0, 1, 0);

    float c[3] = {1, 2, 3}, d[3] = {-1, -2, -3};
    EXPECT_FLOAT_EQ(AngleBetween(c, d), 180.0f);

    float zero[3] = {0, 0, 0}, e[3] = {1, 1, 0};
    // A zero vector gives 0 by rule; the arc cosine of its zero dot product would be 90.
    EXPECT_EQ(AngleBetween(zero, e), 0.0f);

    // Equal vectors whose cosine rounds above 1 give exactly 0, not NaN.
    for (float v : {0.1f, 0.3f, 0.7f, 1.1f, 3.3f, 123.456f}) {
        float p[3] = {v, v * 0.37f, v * 1.91f}, q[3] = {v, v * 0.37f, v * 1.91f};
        const float angle = AngleBetween(p, q);
        EXPECT_FALSE(std::isnan(angle));
        // The bound leaves room for a cosine that rounds just below 1: one float step below gives
        // about 0.02 degrees.
        EXPECT_LT(angle, 0.05f);
    }
}

TEST(VectorMath, BasisFromDirection)
{
    const float forward[3] = {0, 0, 1};
    float left[3], up[3];
    BasisFromDirection(forward, left, up);
    ExpectVector(left, 1, 0, 0);
    ExpectVector(up, 0, 1, 0);

    const float vertical[3] = {0, 1, 0};
    // A vertical direction is parallel to the y axis, so left comes from the same fallback as for
    // parallel vectors above. Up must still be the normalised cross product of direction and left.
    BasisFromDirection(vertical, left, up);
    ExpectVector(left, 0.70710677f, 0, 0.70710677f);
    float expectedUp[3];
    CrossNormalized(vertical, left, expectedUp);
    ExpectVector(up, expectedUp[0], expectedUp[1], expectedUp[2]);
}

TEST(VectorMath, DistanceDotAndNormalize)
{
    const float a[3] = {1, 2, 3}, b[3] = {4, 6, 3};
    // The differences are 3, 4 and 0, hence 5.
    EXPECT_FLOAT_EQ(Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(DotProduct(a, b), 4 + 12 + 9);
    float v[3] = {0, 0, 0};
    // A zero vector must stay zero instead of being divided by its length.
    NormalizeVector3(v);
    ExpectVector(v, 0, 0, 0);
    float w[3] = {3, 0, 4};
    NormalizeVector3(w);
    ExpectVector(w, 0.6f, 0, 0.8f);
}

}  // namespace
