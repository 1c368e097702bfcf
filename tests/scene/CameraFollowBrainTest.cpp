/*
 * Checks the brain that keeps a camera at a fixed offset from its target. Decide finds the aim
 * point, compares the camera with a box of half size 30 around it, and either rests or writes
 * speed and direction into the move record and returns a command. The brain does not start the
 * record itself; the last test adds the controller that does. Plain entities stand in for the
 * camera, so no rendering is involved.
 */
#include <gtest/gtest.h>

#include "scene/CameraFollowBrain.h"
#include "scene/ControlIds.h"
#include "scene/Entity.h"
#include "scene/FreeMoveController.h"

namespace {

class Following : public testing::Test {
protected:
    Following()
    {
        player.SetPosition(1000.0f, 0.0f, 2000.0f);
        camera.SetTarget(&player);
    }
    // Offsets are from the aim point, not the player, so (0, 0, 0) is the perfect resting place.
    void PlaceCamera(float dx, float dy, float dz) { camera.SetPosition(aim[0] + dx, aim[1] + dy, aim[2] + dz); }

    const float aim[3] = {700.0f, 300.0f, 2300.0f};  // the player + (-300, 300, 300)
    Entity player;
    Entity camera;
    CameraFollowBrain brain;
};

TEST_F(Following, AimsAboveBehindAndBesideTheTarget)
{
    float got[3];
    brain.AimFromTarget(&player, got);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(got[i], aim[i]);
}

TEST_F(Following, NoTargetNoCommandAndNothingMoves)
{
    camera.SetTarget(nullptr);
    // Far outside the box, so the missing target is the one reason for staying still.
    PlaceCamera(500, 0, 0);
    EXPECT_EQ(brain.Decide(&camera), Command::None);
    EXPECT_FLOAT_EQ(camera.GetMoveMotion()->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(camera.GetMoveMotion()->GetDirection(0), 0.0f);
}

TEST_F(Following, RestsInsideTheThirtyUnitBox)
{
    // The straight distance is about 41, yet the camera rests because each axis is compared on its
    // own.
    PlaceCamera(29, -29, 0);
    EXPECT_EQ(brain.Decide(&camera), Command::None);
    EXPECT_FLOAT_EQ(camera.GetMoveMotion()->GetSpeed(), 0.0f) << "a resting camera is not moved";
}

TEST_F(Following, FliesTowardTheAimFromTheBoxEdge)
{
    // Exactly 30 already counts as outside. The way to the aim is (-30, 0, 0), which is stored as
    // the unit direction (-1, 0, 0).
    PlaceCamera(30, 0, 0);
    // Gives the move clock a value that must survive, showing that Decide does not restart it.
    camera.AdvanceClocks(70);
    EXPECT_EQ(brain.Decide(&camera), Command::Kick);
    const Motion& move = *camera.GetMoveMotion();
    EXPECT_FLOAT_EQ(move.GetSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(move.GetAcceleration(), 0.0f);
    EXPECT_FLOAT_EQ(move.GetDirection(0), -1.0f);
    EXPECT_FLOAT_EQ(move.GetDirection(1), 0.0f);
    EXPECT_FLOAT_EQ(move.GetDirection(2), 0.0f);
    EXPECT_EQ(move.GetMode(), -1) << "the controller starts the record";
    EXPECT_FLOAT_EQ(move.GetTime(), 70.0f);
}

TEST_F(Following, IsNearPointGivesTheWayToThePoint)
{
    PlaceCamera(10, -40, 5);
    float way[3];
    EXPECT_FALSE(brain.IsNearPoint(&camera, aim, way));
    // The way is point minus camera and keeps its full length, unlike the direction in the move
    // record.
    EXPECT_FLOAT_EQ(way[0], -10.0f);
    EXPECT_FLOAT_EQ(way[1], 40.0f);
    EXPECT_FLOAT_EQ(way[2], -5.0f);
    PlaceCamera(10, -20, 5);
    // A caller that needs just the answer may pass null for the way.
    EXPECT_TRUE(brain.IsNearPoint(&camera, aim, nullptr));
}

TEST_F(Following, FreeMoveControllerRestartsTheFlightEachFrame)
{
    FreeMoveController controller;
    controller.SetCommandSource(&brain);
    controller.SetCommandDriven(1);
    PlaceCamera(0, 400, 0);

    controller.Think(&camera);
    EXPECT_TRUE(controller.Apply(&camera));
    const Motion& move = *camera.GetMoveMotion();
    EXPECT_EQ(move.GetMode(), 2);
    EXPECT_FLOAT_EQ(move.GetEndTime(), 100.0f);
    EXPECT_FLOAT_EQ(move.GetDirection(1), -1.0f);

    PlaceCamera(0, 0, 0);
    // Think clears the flags of the earlier flight before it asks the brain, so nothing is left
    // for Apply to start.
    controller.Think(&camera);
    EXPECT_FALSE(controller.GetFlag(4) || controller.GetFlag(5)) << "at rest the brain commands nothing";
    EXPECT_FALSE(controller.Apply(&camera));
}

}  // namespace
