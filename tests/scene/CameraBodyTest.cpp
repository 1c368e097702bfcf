/*
 * Checks how a body and its camera stay in step, and which of the two answers when they differ.
 * Making the body copies the camera's placement; after that a position set on the body moves the
 * eye, while axes set on it stay in its own copy and the entity getters read the camera. A camera
 * moved directly leaves the copy stale until a sync. The last tests cover a body without a camera
 * and one made and destroyed through the facade.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/facade/EngineFacade.h"
#include "render/GLCamera.h"
#include "render/Rotation.h"
#include "scene/CameraBody.h"
#include "scene/CameraBodyTypes.h"
#include "tests/support/FactoryScope.h"

namespace {

// A camera away from the origin and turned (aimed off its axes), computed without a context.
class CameraBodyTest : public ::testing::Test {
protected:
    // The view direction (60, -30, -80) normalises to about (0.57, -0.29, -0.77), three different
    // sizes, so a swapped or mirrored component shows in the comparisons.
    CameraBodyTest()
    {
        camera.MoveTo(100.0f, 50.0f, 200.0f);
        camera.SetTarget(160.0f, 20.0f, 120.0f);
        camera.AimAtTarget();
    }

    // The body's own (normalised) axes against the camera's directions, which are differences
    // of points far from the origin.
    static void ExpectBodyAxesAreCameras(CameraBody& body, const Camera& camera)
    {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(body.GetBody().GetForward(i), camera.GetForward(i), 1e-4f) << i;
            EXPECT_NEAR(body.GetBody().GetLeft(i), camera.GetSide(i), 1e-4f) << i;
            EXPECT_NEAR(body.GetBody().GetUp(i), camera.GetUp(i), 1e-4f) << i;
        }
    }
    void ExpectBodyAxesAreCameras(CameraBody& body) { ExpectBodyAxesAreCameras(body, camera); }

    static void ExpectEye(const Camera& camera, float x, float y, float z)
    {
        EXPECT_FLOAT_EQ(camera.GetPosition(0), x);
        EXPECT_FLOAT_EQ(camera.GetPosition(1), y);
        EXPECT_FLOAT_EQ(camera.GetPosition(2), z);
    }
    void ExpectEye(float x, float y, float z) { ExpectEye(camera, x, y, z); }

    // Members are built in order, so the computed rotation source is in force before the camera
    // exists and until after it is gone.
    ScopedRotationSource computed{RotationSource::Computed};
    GLCamera camera;
};

}  // namespace

TEST_F(CameraBodyTest, TakesTheCamerasPlacementWhenMade)
{
    CameraBody body(&camera);
    EXPECT_EQ(body.GetCamera(), &camera);
    EXPECT_EQ(body.GetKind(), -1);
    EXPECT_EQ(body.GetTarget(), nullptr);
    EXPECT_TRUE(body.IsReaimPending());
    // A body with a camera is 60 high, against the 120 it keeps when made without one.
    EXPECT_FLOAT_EQ(body.GetBody().GetWidth(), 60.0f);
    EXPECT_FLOAT_EQ(body.GetBody().GetHeight(), 60.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(body.GetBody().GetPosition(i), camera.GetPosition(i));
    ExpectBodyAxesAreCameras(body);
}

TEST_F(CameraBodyTest, PlacingTheBodyMovesTheEye)
{
    CameraBody body(&camera);
    // Copied before the move, because the camera's own values are what the move might disturb.
    const float forward[3] = {camera.GetForward(0), camera.GetForward(1), camera.GetForward(2)};
    // The calls go through the base type, as engine code holding a plain Entity would make them,
    // and must still reach the camera.
    Entity& entity = body;
    entity.SetPosition(10.0f, 20.0f, 30.0f);
    ExpectEye(10.0f, 20.0f, 30.0f);
    EXPECT_FLOAT_EQ(entity.GetPosition(1), 20.0f);
    // The previous position is the placement taken from the camera when the body was made.
    EXPECT_FLOAT_EQ(entity.GetPreviousPosition(0), 100.0f);
    EXPECT_FLOAT_EQ(entity.GetPreviousPosition(2), 200.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(camera.GetForward(i), forward[i], 1e-5f);  // a move keeps the orientation

    // The camera moved by someone else: placing the body where it already is still brings the
    // eye there, and the previous position stays.
    camera.MoveTo(0.0f, 0.0f, 0.0f);
    // The body's copy already holds (10, 20, 30), so a shortcut for unchanged positions must not
    // skip the eye. The previous position stays at 100 instead of becoming 10.
    entity.SetPosition(10.0f, 20.0f, 30.0f);
    ExpectEye(10.0f, 20.0f, 30.0f);
    EXPECT_FLOAT_EQ(entity.GetPreviousPosition(0), 100.0f);
}

TEST_F(CameraBodyTest, AxesAreReadFromTheCamera)
{
    CameraBody body(&camera);
    Entity& entity = body;
    const float forward[3] = {1.0f, 0.0f, 0.0f}, left[3] = {0.0f, 0.0f, -1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    // These axes reach the body's own copy but do not turn the camera, so the two sets differ from
    // here on.
    entity.SetAxes(forward, left, up);
    EXPECT_FLOAT_EQ(body.GetBody().GetForward(0), 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(entity.GetForward(i), camera.GetForward(i));
        EXPECT_FLOAT_EQ(entity.GetLeft(i), camera.GetSide(i));
        EXPECT_FLOAT_EQ(entity.GetUp(i), camera.GetUp(i));
    }
    // The camera still looks along about 0.57 in x, which proves that the getter did not return
    // the 1 stored in the body.
    EXPECT_NE(entity.GetForward(0), 1.0f);
}

TEST_F(CameraBodyTest, LookAtPlacesAimsAndStopsEveryMotion)
{
    GLCamera level;  // at the origin looking along -z: the aim below is a pure pitch
    CameraBody body(&level);
    // Puts the three records into a running state first, so that the stop after LookAt is a
    // visible change.
    for (Motion* record : {body.GetMoveMotion(), body.GetVerticalMotion(), body.GetTurnMotion()}) {
        record->SetSpeed(0.5f);
        record->SetTime(40.0f);
        record->SetMode(0);
    }
    body.LookAt(0.0f, 100.0f, 0.0f, 0.0f, 0.0f, -100.0f);
    ExpectEye(level, 0.0f, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(level.GetTarget(2), -100.0f);
    // Looking down at 45 degrees, without roll.
    const float r = std::sqrt(0.5f);
    EXPECT_NEAR(level.GetForward(0), 0.0f, 1e-5f);
    EXPECT_NEAR(level.GetForward(1), -r, 1e-5f);
    EXPECT_NEAR(level.GetForward(2), -r, 1e-5f);
    EXPECT_NEAR(level.GetSide(1), 0.0f, 1e-5f);
    ExpectBodyAxesAreCameras(body, level);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(body.GetBody().GetPosition(i), level.GetPosition(i));
    for (Motion* record : {body.GetMoveMotion(), body.GetVerticalMotion(), body.GetTurnMotion()}) {
        EXPECT_EQ(record->GetMode(), -1);
        EXPECT_FLOAT_EQ(record->GetSpeed(), 0.0f);
    }
}

TEST_F(CameraBodyTest, SyncAimsAtTheTargetPointAndTakesThePlacement)
{
    CameraBody body(&camera);
    Entity followed;
    body.SetTarget(&followed);  // the followed entity, apart from the camera's target point
    // Three coordinates set the camera's target point, while the pointer overload above sets the
    // followed entity; neither call may overwrite the other.
    body.SetTarget(100.0f, 50.0f, 300.0f);
    EXPECT_EQ(body.GetTarget(), &followed);
    EXPECT_FLOAT_EQ(camera.GetTarget(2), 300.0f);
    EXPECT_LT(camera.GetForward(2), 0.0f);  // the point is only stored

    // From z 250 the stored point at z 300 lies straight ahead in +z, so the aim must flip from
    // about -0.77 to 1.
    camera.MoveTo(100.0f, 50.0f, 250.0f);  // the body's copy is now out of date
    body.SyncFromCamera();
    EXPECT_NEAR(camera.GetForward(2), 1.0f, 1e-4f);
    ExpectBodyAxesAreCameras(body);
    EXPECT_FLOAT_EQ(body.GetBody().GetPosition(2), 250.0f);
    // The direct camera move bypassed the body, so its last known z is 200 from construction, and
    // the sync makes that the previous position.
    EXPECT_FLOAT_EQ(body.GetPreviousPosition(2), 200.0f);
    EXPECT_TRUE(body.IsReaimPending());  // the frame clears it
    body.SetReaimPending(0);
    EXPECT_FALSE(body.IsReaimPending());
}

TEST(CameraBodyWithoutCamera, BehavesAsAPlainEntity)
{
    CameraBody body(nullptr);
    EXPECT_FLOAT_EQ(body.GetBody().GetHeight(), 120.0f);
    body.SetPosition(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(body.GetPosition(2), 3.0f);
    EXPECT_FLOAT_EQ(body.GetForward(2), 1.0f);
    // With no camera to hold a target point, this call and the sync below must simply return.
    body.SetTarget(5.0f, 5.0f, 5.0f);
    body.SyncFromCamera();
    body.GetMoveMotion()->SetMode(0);
    // LookAt still stops the motions without a camera but places nothing, so z stays at 3 rather
    // than becoming 0.
    body.LookAt(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(body.GetMoveMotion()->GetMode(), -1);
    EXPECT_FLOAT_EQ(body.GetPosition(2), 3.0f);
}

TEST(CameraBodyTypes, MadeForItsCameraAndDestroyedWithoutIt)
{
    FactoryScope scope({RegisterCameraBodyTypes});
    GLCamera camera;
    camera.MoveTo(1.0f, 2.0f, 3.0f);
    CameraBody* body = EngineFacade::Instance()->NewCameraBody(&camera);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCamera(), &camera);
    EXPECT_FLOAT_EQ(body->GetBody().GetPosition(1), 2.0f);
    EXPECT_EQ(scope.LiveCount(), 1u);
    // Destroy takes the pointer by reference and nulls it. The body does not own its camera, so
    // the camera can still be read afterwards.
    EngineFacade::Instance()->Destroy(body);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(scope.LiveCount(), 0u);
    EXPECT_FLOAT_EQ(camera.GetPosition(0), 1.0f);
}
