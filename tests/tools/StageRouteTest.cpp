#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/FighterActions.h"
#include "tests/tools/StageScenario.h"

namespace {

using StageRouteTest = StageScenario;

void WalkOn(Actor& fighter)
{
    FighterActions::MoveForward(fighter);
}

// From the ground in front of sp00_l, walking on: the climb face takes the player onto the
// ladder, the climb ends at its top in area 1 and the walk goes on onto L1's floor.
TEST_F(StageRouteTest, AWalkFromTheGroundClimbsTheFirstLadderOntoTheLedge)
{
    Actor& player = AddPlayer(2300, 60, 200, Facing::MinusZ, 0);
    ASSERT_TRUE(RunUntil([&] { return player.GetBody().GetAction() == Action::Climb; }, 400, WalkOn));
    EXPECT_NEAR(player.GetPosition(0), 2275.0f, 1e-3f) << "on the ladder's centre line";
    EXPECT_NEAR(player.GetPosition(2), 30.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return player.GetArea() == 1; }, 800, WalkOn));
    for (int i = 0; i < 40; ++i)
        Frame(WalkOn);
    ASSERT_TRUE(RunUntil([&] { return IsFree(player); }, 100));
    EXPECT_LT(player.GetPosition(2), -20.0f) << "off the ladder's top onto L1";
    EXPECT_NEAR(player.GetPosition(1), 560.0f, 1e-3f);
    EXPECT_EQ(player.GetArea(), 1);
    EXPECT_FALSE(player.IsDead());
}

struct Ledge {
    const char* name;
    float x, y, z;
    Facing facing;
    int area;
    int areaBelow;
    float yBelow;
};

// Walking off an open ledge: the area below takes the fighter, which falls or hops down and
// lands alive on the floor there.
TEST_F(StageRouteTest, WalkingOffAnOpenLedgeLandsAliveBelow)
{
    const Ledge ledges[] = {
        {"L2's step down onto L1 (50 down)", 2500, 610, -200, Facing::MinusX, 2, 1, 560},
    };
    for (const Ledge& ledge : ledges) {
        SCOPED_TRACE(ledge.name);
        Actor& fighter = AddPlayer(ledge.x, ledge.y, ledge.z, ledge.facing, ledge.area);
        float lowest = ledge.y;
        watches = {[&](Actor& a) {
            if (&a == &fighter)
                lowest = std::min(lowest, a.GetPosition(1));
        }};
        ASSERT_TRUE(RunUntil([&] { return fighter.GetArea() == ledge.areaBelow; }, 800, WalkOn));
        ASSERT_TRUE(RunUntil([&] { return IsFree(fighter) && fighter.GetVerticalMotion()->GetMode() == -1; }, 400));
        EXPECT_FALSE(fighter.IsDead());
        EXPECT_EQ(fighter.GetArea(), ledge.areaBelow);
        EXPECT_NEAR(fighter.GetPosition(1), ledge.yBelow, 1e-3f);
        EXPECT_GT(lowest, ledge.yBelow - 30) << "caught by the floor below";
        // Out of the way of the next case.
        fighter.SetPosition(-9000, 0, -9000);
        fighter.SetCell(-1);
    }
}

// L4's front edge over L3 holds a fighter walking at it, from the respawn place and along it.
TEST_F(StageRouteTest, L4sFrontEdgeHoldsAWalker)
{
    for (const float x : {2350.0f, 2500.0f, 2800.0f, 2980.0f}) {
        SCOPED_TRACE("from x " + std::to_string(x));
        Actor& fighter = AddPlayer(x, 1360, -400, Facing::PlusZ, 4);
        for (int i = 0; i < 200; ++i)
            Frame(WalkOn);
        EXPECT_EQ(fighter.GetArea(), 4);
        EXPECT_NEAR(fighter.GetPosition(1), 1360.0f, 1e-3f);
        EXPECT_LT(fighter.GetPosition(2), -370.0f) << "held 30 behind the edge";
        fighter.SetPosition(-9000, 0, -9000);
        fighter.SetCell(-1);
    }
}

}  // namespace
