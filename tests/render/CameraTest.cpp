#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/CameraGeometry.h"
#include "render/GLCamera.h"
#include "render/Rotation.h"
#include "tests/render/GlTestSupport.h"

namespace {

// A camera whose reference points a test can place directly.
class PlacedCamera : public GLCamera {
public:
    void Place(const float* at, const float* forward, const float* up, const float* side)
    {
        for (int i = 0; i < 3; ++i) {
            eye[i] = at[i];
            forwardPoint[i] = at[i] + forward[i];
            upPoint[i] = at[i] + up[i];
            sidePoint[i] = at[i] + side[i];
        }
    }
    void SetAngles(float first, float second)
    {
        angle1 = first;
        angle2 = second;
    }
};

struct Directions {
    float forward[3];
    float up[3];
    float side[3];
    float eye[3];
};

Directions Read(const Camera& camera)
{
    Directions d{};
    for (int i = 0; i < 3; ++i) {
        d.forward[i] = camera.GetForward(i);
        d.up[i] = camera.GetUp(i);
        d.side[i] = camera.GetSide(i);
        d.eye[i] = camera.GetPosition(i);
    }
    return d;
}

void ExpectNear3(const float* actual, std::array<float, 3> expected, float tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

void ExpectSameDirections(const Directions& a, const Directions& b, float tolerance)
{
    ExpectNear3(a.forward, {b.forward[0], b.forward[1], b.forward[2]}, tolerance, "forward");
    ExpectNear3(a.up, {b.up[0], b.up[1], b.up[2]}, tolerance, "up");
    ExpectNear3(a.side, {b.side[0], b.side[1], b.side[2]}, tolerance, "side");
}

float Length(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The view must carry the eye to the origin and the directions of the reference points onto the
// reference frame (looking along -z, up +y, side -x). The eye lands within rounding of its
// distance from the origin.
void ExpectViewMapsReferenceFrame(const Camera& camera, float tolerance)
{
    SCOPED_TRACE(testing::Message() << "angles " << camera.GetViewAngle1() << " " << camera.GetViewAngle2());
    float view[16];
    ComputedView(camera, view);
    const Directions d = Read(camera);
    const auto eyeMapped = MapPoint(view, d.eye);
    const float eyeTolerance = 1e-6f * Length(d.eye) + tolerance;
    ExpectNear3(eyeMapped.data(), {0.0f, 0.0f, 0.0f}, eyeTolerance, "eye");
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const auto shift = MapPoint(view, origin);
    auto expectTurns = [&](const float* direction, std::array<float, 3> expected, const char* what) {
        auto mapped = MapPoint(view, direction);
        for (int i = 0; i < 3; ++i)
            mapped[i] -= shift[i];
        ExpectNear3(mapped.data(), expected, tolerance, what);
    };
    expectTurns(d.forward, {0.0f, 0.0f, -1.0f}, "forward");
    expectTurns(d.up, {0.0f, 1.0f, 0.0f}, "up");
    expectTurns(d.side, {-1.0f, 0.0f, 0.0f}, "side");
}


class CameraTurns : public testing::Test {
protected:
    ScopedRotationSource computed{RotationSource::Computed};
};

TEST_F(CameraTurns, NewCameraHasNoRotationAndTheViewIsTheEyeShiftAlone)
{
    GLCamera camera;
    camera.UpdateViewRotation();
    ExpectNear3(camera.GetViewAxis1(), {0, 0, 0}, 0.0f, "axis1");
    EXPECT_EQ(camera.GetViewAngle1(), 0.0f);
    EXPECT_EQ(camera.GetViewAngle2(), 0.0f);
    camera.MoveTo(3.0f, -4.0f, 5.0f);
    float view[16];
    ComputedView(camera, view);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 4, -5, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(view[i], expected[i]) << i;
}

float CosineToTarget(const Camera& camera, const float* target)
{
    float toTarget[3];
    float forward[3];
    for (int i = 0; i < 3; ++i) {
        toTarget[i] = target[i] - camera.GetPosition(i);
        forward[i] = camera.GetForward(i);
    }
    float dot = 0.0f;
    for (int i = 0; i < 3; ++i)
        dot += forward[i] * toTarget[i];
    return dot / (Length(forward) * Length(toTarget));
}

// Levelling turns about the side's tilt rather than about the view direction, so one aim can
// leave a camera that looks down well off its target; aimed again frame after frame it settles.
TEST_F(CameraTurns, RandomMovesAndAimsKeepTheViewConsistentLevelAndSettleOnTheTarget)
{
    std::mt19937 random(20240611);
    // The points are stored in single precision: far from the origin the directions between
    // them lose digits, and so do the view angles taken from them.
    std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
    GLCamera camera;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const Directions before = Read(camera);
        camera.MoveTo(coordinate(random), coordinate(random), coordinate(random));
        ExpectSameDirections(Read(camera), before, 1e-4f);
        ExpectViewMapsReferenceFrame(camera, 2e-3f);

        // A game camera looks down at what it follows.
        const float target[3] = {coordinate(random), camera.GetPosition(1) - std::abs(coordinate(random)) - 1.0f,
                                 coordinate(random)};
        camera.SetTarget(target[0], target[1], target[2]);
        for (int aim = 0; aim < 100; ++aim) {
            camera.AimAtTarget();
            EXPECT_NEAR(camera.GetSide(1), 0.0f, 1e-3f) << "roll left after aim " << aim;
            ExpectViewMapsReferenceFrame(camera, 2e-3f);
        }
        EXPECT_GT(CosineToTarget(camera, target), 0.999f);
        const Directions after = Read(camera);
        EXPECT_NEAR(Length(after.forward), 1.0f, 1e-3f);
        EXPECT_NEAR(Length(after.up), 1.0f, 1e-3f);
        EXPECT_NEAR(Length(after.side), 1.0f, 1e-3f);
        if (HasFailure())
            return;
    }
}

TEST_F(CameraTurns, AimingAtTheEyeChangesNothingNotEvenTheRoll)
{
    GLCamera camera;
    camera.MoveTo(10.0f, 20.0f, 30.0f);
    const float centre[3] = {10.0f, 20.0f, 30.0f};
    const float alongView[3] = {10.0f, 20.0f, 29.0f};
    camera.RotatePoints(25.0f, centre, alongView);  // a roll
    const Directions rolled = Read(camera);
    camera.SetTarget(10.0f, 20.0f, 30.0f);
    camera.AimAtTarget();
    ExpectSameDirections(Read(camera), rolled, 0.0f);
}

TEST_F(CameraTurns, AimingStraightAheadOnlyLevelsTheRoll)
{
    GLCamera camera;
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    const float alongView[3] = {0.0f, 0.0f, -1.0f};
    camera.RotatePoints(25.0f, centre, alongView);
    ASSERT_GT(std::abs(camera.GetSide(1)), 0.3f);
    camera.SetTarget(0.0f, 0.0f, -50.0f);
    camera.AimAtTarget();
    const Directions d = Read(camera);
    ExpectNear3(d.forward, {0, 0, -1}, 1e-5f, "forward");
    ExpectNear3(d.up, {0, 1, 0}, 1e-5f, "up");
    ExpectNear3(d.side, {-1, 0, 0}, 1e-5f, "side");
}

// Finds k for which the rounded cosine between v and k * v falls past 1.
bool FindRoundedPastOne(const float* v, float* scaled)
{
    float angle = 0.0f;
    for (float k = 1.01f; k < 300.0f; k += 0.0137f) {
        for (int i = 0; i < 3; ++i)
            scaled[i] = v[i] * k;
        if (!TryAngleBetween(v, scaled, angle))
            return true;
    }
    return false;
}

TEST_F(CameraTurns, ACosineRoundedPastOneSkipsTheTurn)
{
    const float forward[3] = {-0.627479553f, -0.224178493f, -0.308878541f};
    float target[3];
    ASSERT_TRUE(FindRoundedPastOne(forward, target));

    // Aiming at such a target skips the turn and the levelling: the roll stays.
    PlacedCamera camera;
    const float eye[3] = {0, 0, 0};
    float up[3] = {0.0f, 0.0f, 0.0f};
    const float across[3] = {0.3f, 0.9f, 0.1f};
    CrossProduct(forward, across, up);
    float side[3];
    CrossProduct(up, forward, side);
    camera.Place(eye, forward, up, side);
    const Directions placed = Read(camera);
    camera.SetTarget(target[0], target[1], target[2]);
    camera.AimAtTarget();
    ExpectSameDirections(Read(camera), placed, 0.0f);

    // In the view rotation the second angle keeps its value while its axis is rewritten.
    camera.UpdateViewRotation();
    const float angle1 = camera.GetViewAngle1();
    float carriedUp[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    camera.RotateAboutAxis(carriedUp, angle1, camera.GetViewAxis1());
    float parallelUp[3];
    ASSERT_TRUE(FindRoundedPastOne(carriedUp, parallelUp));
    camera.SetAngles(angle1, 77.0f);
    camera.Place(eye, forward, parallelUp, side);
    camera.UpdateViewRotation();
    EXPECT_EQ(camera.GetViewAngle1(), angle1);
    EXPECT_EQ(camera.GetViewAngle2(), 77.0f);
    float expectedAxis[3];
    CrossProduct(carriedUp, parallelUp, expectedAxis);
    ExpectNear3(camera.GetViewAxis2(), {expectedAxis[0], expectedAxis[1], expectedAxis[2]}, 0.0f, "axis2");
}

TEST_F(CameraTurns, AnUpsideDownCameraIsLevelledTowardTheMirroredSide)
{
    // Exactly upside down: the mirrored side is opposite, there is no axis, nothing turns.
    PlacedCamera camera;
    const float eye[3] = {5, 6, 7};
    const float forward[3] = {0, 0, -1};
    const float up[3] = {0, -1, 0};
    const float side[3] = {1, 0, 0};
    camera.Place(eye, forward, up, side);
    const Directions placed = Read(camera);
    camera.LevelSideAxis();
    ExpectSameDirections(Read(camera), placed, 0.0f);

    // Tilted: the side is turned onto the mirrored horizontal direction.
    const float tiltedUp[3] = {0.5f, -0.8660254f, 0.0f};
    const float tiltedSide[3] = {0.8660254f, 0.5f, 0.0f};
    camera.Place(eye, forward, tiltedUp, tiltedSide);
    camera.LevelSideAxis();
    ExpectNear3(Read(camera).side, {-1.0f, 0.0f, 0.0f}, 1e-5f, "side");
}

TEST_F(CameraTurns, ATargetExactlyBehindTurnsTheCameraRoundAboutItsUp)
{
    GLCamera camera;
    camera.MoveTo(0.0f, 10.0f, 0.0f);
    camera.SetTarget(0.0f, 10.0f, 40.0f);
    camera.AimAtTarget();
    const Directions d = Read(camera);
    ExpectNear3(d.forward, {0, 0, 1}, 1e-5f, "forward");
    ExpectNear3(d.up, {0, 1, 0}, 1e-5f, "up");
    ExpectNear3(d.side, {1, 0, 0}, 1e-5f, "side");
    // Looking along +z the first view rotation is a half turn about the vertical.
    const float* axis1 = camera.GetViewAxis1();
    const float unit[3] = {axis1[0] / Length(axis1), axis1[1] / Length(axis1), axis1[2] / Length(axis1)};
    ExpectNear3(unit, {0, 1, 0}, 1e-6f, "axis1");
    EXPECT_FLOAT_EQ(camera.GetViewAngle1(), 180.0f);
    ExpectViewMapsReferenceFrame(camera, 1e-5f);
}

TEST_F(CameraTurns, ViewsNearTheDegenerateDirectionsStayCorrect)
{
    struct Case {
        const char* name;
        float forward[3];
        float up[3];
    };
    const Case cases[] = {
        {"along +z", {0, 0, 1}, {0, 1, 0}},
        {"just off +z", {2e-5f, 0, 1}, {0, 1, 0}},
        {"rolled upside down", {0, 0, -1}, {0, -1, 0}},
        {"upside down, just off", {0, 0, -1}, {3e-5f, -1, 0}},
        {"along +z upside down", {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float side[3];
        CrossProduct(c.up, c.forward, side);
        PlacedCamera camera;
        const float eye[3] = {1, 2, 3};
        camera.Place(eye, c.forward, c.up, side);
        camera.UpdateViewRotation();
        ExpectViewMapsReferenceFrame(camera, 1e-4f);
    }
}

TEST(ComputedRotation, TurnsCounterClockwiseAndDropsAxesBelowTheCutoff)
{
    float m[16];
    ComputeRotationMatrix(90.0f, 0.0f, 0.0f, 2.0f, m);
    const float x[3] = {1, 0, 0};
    const auto turned = MapPoint(m, x);
    ExpectNear3(turned.data(), {0, 1, 0}, 1e-7f, "x about z");

    // Off the coordinate axes, directions up to the cutoff give the identity.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (float length : {0.0f, 5e-5f, 0.99f * RotationAxisCutoff}) {
        const float component = length / std::sqrt(2.0f);
        ComputeRotationMatrix(120.0f, component, component, 0.0f, m);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], identity[i]) << "length " << length << " element " << i;
    }
    // Along an axis, and beyond the cutoff, any length turns.
    ComputeRotationMatrix(120.0f, 5e-5f, 0.0f, 0.0f, m);
    EXPECT_NEAR(m[5], -0.5f, 1e-6f);
    ComputeRotationMatrix(120.0f, 2e-4f, 1e-5f, 0.0f, m);
    EXPECT_NEAR(m[10], -0.5f, 1e-3f);
}

}  // namespace
