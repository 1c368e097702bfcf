#include <gtest/gtest.h>

#include <cmath>

#include "physics/MotionController.h"
#include "render/GLCamera.h"
#include "render/Rotation.h"
#include "scene/CameraBody.h"

namespace {

// The viewer's part of the gameplay frame: clocks, motion, and a pending re-aim.
class CameraBodyMotionTest : public ::testing::Test {
protected:
    CameraBodyMotionTest() { body.LookAt(0, 100, 300, 0, 0, 0); }

    void Frame()
    {
        body.AdvanceClocks(15);
        motion.ApplyMotion(&body);
        if (body.IsReaimPending()) {
            body.SyncFromCamera();
            body.SetReaimPending(0);
        }
    }

    ScopedRotationSource computed{RotationSource::Computed};
    GLCamera camera;
    CameraBody body{&camera};
    MotionController motion;
};

}  // namespace

TEST_F(CameraBodyMotionTest, MoveRecordCarriesTheEye)
{
    Motion& move = *body.GetMoveMotion();
    move.SetSpeed(0.3f);
    move.SetAcceleration(0.0f);
    move.SetTime(0.0f);
    move.SetEndTime(100.0f);
    move.SetDirection(1, 0, 0);
    move.SetMode(2);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(camera.GetPosition(0), 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.GetPosition(2), 300.0f);
    EXPECT_NEAR(body.GetBody().GetPosition(0), 30.0f, 1e-4f);
    EXPECT_NEAR(body.GetPreviousPosition(0), 30.0f - 0.3f * 10.0f, 1e-4f);  // the last frame: 10 ms
}

TEST_F(CameraBodyMotionTest, TurnRecordTurnsTheBodyNotTheView)
{
    const float forward[3] = {camera.GetForward(0), camera.GetForward(1), camera.GetForward(2)};
    Motion& turn = *body.GetTurnMotion();
    turn.SetSpeed(0.9f);
    turn.SetTime(0.0f);
    turn.SetEndTime(100.0f);
    turn.SetCentre(0, 0, 0);
    turn.SetAxis(0, 1, 0);
    turn.SetMode(3);
    for (int i = 0; i < 3; ++i)
        Frame();
    // Each frame turns the axes read from the camera and writes them to the body only: the view
    // stays, and the body holds the camera's forward turned by the last frame's 13.5 degrees.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(camera.GetForward(i), forward[i]);
        EXPECT_FLOAT_EQ(body.GetForward(i), forward[i]);
    }
    const float horizontal = std::hypot(forward[0], forward[2]);
    EXPECT_NEAR(body.GetBody().GetForward(0), -horizontal * std::sin(13.5f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(body.GetBody().GetForward(1), forward[1], 1e-4f);

    // A re-aim gives the body the camera's axes back.
    body.SetReaimPending(1);
    Frame();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(body.GetBody().GetForward(i), camera.GetForward(i), 1e-4f);
}

TEST_F(CameraBodyMotionTest, LookAtLeavesNoDrift)
{
    Motion& move = *body.GetMoveMotion();
    move.SetSpeed(0.5f);
    move.SetTime(0.0f);
    move.SetDirection(0, 0, -1);
    move.SetMode(0);
    Frame();
    EXPECT_NEAR(camera.GetPosition(2), 300.0f - 7.5f, 1e-4f);

    body.LookAt(50, 80, 200, 0, 0, 0);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FLOAT_EQ(camera.GetPosition(0), 50.0f);
    EXPECT_FLOAT_EQ(camera.GetPosition(1), 80.0f);
    EXPECT_FLOAT_EQ(camera.GetPosition(2), 200.0f);
}
