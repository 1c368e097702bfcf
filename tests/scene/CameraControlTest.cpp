/*
 * Drives a camera body through the free-move controller, first with flags set by hand and then
 * with the follow brain giving the commands. Apply turns flags into a move record and may mark a
 * re-aim as pending; the motion controller then moves the body, and the test plays the frame's
 * part by syncing and clearing the mark. The last test checks that a camera at rest is left alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics/MotionController.h"
#include "render/GLCamera.h"
#include "render/Rotation.h"
#include "scene/CameraBody.h"
#include "scene/CameraFollowBrain.h"
#include "scene/FreeMoveController.h"

namespace {

// The camera body over a camera at the origin (turned without a rendering context), no re-aim
// pending.
class CameraControl : public testing::Test {
protected:
    // A new body starts with a re-aim pending, which would hide whether Apply asked for one. The
    // camera is declared before the body because the body reads its placement while being built.
    CameraControl() : body(&camera) { body.SetReaimPending(0); }

    ScopedRotationSource computed{RotationSource::Computed};
    GLCamera camera;
    CameraBody body;
    FreeMoveController controller;
};

struct ReaimCase {
    const char* name;
    std::vector<int> flags;
    bool reaim;
};

class FreeMoveReaim : public CameraControl, public testing::WithParamInterface<ReaimCase> {};

TEST_P(FreeMoveReaim, OnlyLAsksForAReaim)
{
    // Flags 5 and 4 with 5 ask for a re-aim, but flag 0 together with 5 does not: the up move wins
    // over the other flag.
    for (int flag : GetParam().flags)
        controller.SetFlag(flag, 1);
    controller.Apply(&body);
    EXPECT_EQ(body.IsReaimPending(), GetParam().reaim);
}

INSTANTIATE_TEST_SUITE_P(FreeMove, FreeMoveReaim,
                         testing::Values(ReaimCase{"L", {5}, true}, ReaimCase{"KAndL", {4, 5}, true},
                                         ReaimCase{"K", {4}, false}, ReaimCase{"UpArrowAndL", {0, 5}, false},
                                         ReaimCase{"RestartBoth", {7}, false}),
                         [](const testing::TestParamInfo<ReaimCase>& info) { return info.param.name; });

TEST_F(CameraControl, KAndLAskForAReaimAlsoWhileTheMoveRuns)
{
    // Mode 2 makes the record look like a move already under way, so the request cannot depend on
    // starting a new one.
    body.GetMoveMotion()->SetMode(2);
    controller.SetFlag(4, 1);
    controller.SetFlag(5, 1);
    EXPECT_TRUE(controller.Apply(&body));
    EXPECT_TRUE(body.IsReaimPending());
}

TEST_F(CameraControl, UpArrowMovesAlongTheCamerasUpVector)
{
    body.LookAt(0.0f, 100.0f, 100.0f, 0.0f, 0.0f, 0.0f);
    // The body's own axes, which the camera does not read, point elsewhere.
    const float forward[3] = {1, 0, 0}, left[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    body.SetAxes(forward, left, up);
    // Looking from (0, 100, 100) at the origin gives an up vector of about (0, 0.71, -0.71),
    // clearly different from the body's own (0, 1, 0).
    ASSERT_LT(camera.GetUp(2), -0.5f) << "tilted towards the view";
    controller.SetFlag(0, 1);
    ASSERT_TRUE(controller.Apply(&body));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(body.GetMoveMotion()->GetDirection(i), camera.GetUp(i), 1e-5f);
    controller.SetFlag(4, 1);
    // Stopping ends the first move but keeps its direction, so the match with the view direction
    // below has to come from the second Apply.
    body.GetMoveMotion()->Stop();
    ASSERT_TRUE(controller.Apply(&body));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(body.GetMoveMotion()->GetDirection(i), camera.GetForward(i), 1e-5f) << "with K: the view direction";
}

// The engine's wiring: the brain commands the free-move controller, the motion controller
// moves the body, and the frame re-aims while a re-aim is pending.
TEST_F(CameraControl, FollowBrainFliesTheCameraToItsRestAndAimsItAtTheTarget)
{
    Entity player;
    player.SetPosition(100.0f, 0.0f, -50.0f);
    body.SetTarget(&player);
    // The rest point is the player plus (-300, 300, 300), here (-200, 300, 250).
    body.LookAt(-200.0f, 300.0f, 250.0f + 100.0f, 0.0f, 0.0f, 0.0f);  // 100 units beyond the rest point
    CameraFollowBrain brain;
    controller.SetCommandSource(&brain);
    controller.SetCommandDriven(1);
    MotionController motion;

    int flightFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // The order matters: clocks advance first, Think turns the brain's command into flags,
        // Apply turns flags into a move record, and only then does the motion controller move the
        // body. A frame of 15 ms at 0.3 covers 4.5 units.
        body.AdvanceClocks(15);
        controller.Think(&body);
        controller.Apply(&body);
        motion.ApplyMotion(&body);
        if (body.IsReaimPending()) {
            ++flightFrames;
            EXPECT_FLOAT_EQ(camera.GetTarget(0), 100.0f) << "aimed at the player while flying";
            EXPECT_FLOAT_EQ(camera.GetTarget(2), -50.0f);
            body.SyncFromCamera();
            // The sync leaves the mark set, so without this line every later frame would count as
            // a flight frame.
            body.SetReaimPending(0);
        }
    }
    EXPECT_GT(flightFrames, 10);
    EXPECT_LT(flightFrames, 30) << "100 units at 0.3 per ms take about 22 frames";
    // The tolerance is the half size of the rest box, since the brain stops commanding once the
    // camera is inside it.
    EXPECT_NEAR(camera.GetPosition(0), -200.0f, 30.0f);
    EXPECT_NEAR(camera.GetPosition(1), 300.0f, 30.0f);
    EXPECT_NEAR(camera.GetPosition(2), 250.0f, 30.0f);
    EXPECT_EQ(brain.Decide(&body), 0) << "at rest";
}

TEST_F(CameraControl, RestingCameraIsNotPointedAnew)
{
    Entity player;
    player.SetPosition(100.0f, 0.0f, -50.0f);
    body.SetTarget(&player);
    // This is (10, 10, 0) from the rest point and so inside the box. The target point must stay at
    // the origin instead of moving to the player's x of 100.
    body.LookAt(-190.0f, 310.0f, 250.0f, 0.0f, 0.0f, 0.0f);
    CameraFollowBrain brain;
    EXPECT_EQ(brain.Decide(&body), 0);
    EXPECT_FLOAT_EQ(camera.GetTarget(0), 0.0f);
}

}  // namespace
