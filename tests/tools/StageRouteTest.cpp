#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/MissionTables.h"
#include "scene/FighterActions.h"
#include "scene/FighterController.h"
#include "scene/InputDevice.h"
#include "tests/e2e/BotMoves.h"
#include "tests/tools/StageScenario.h"
#include "tools/resources/StageLayout.h"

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

// The keys a test holds, read by the player's own controller with the game's bindings.
class HeldKeys final : public InputDevice {
public:
    void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out) override
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = held.count(codes[i]) ? 1 : 0;
    }
    std::set<int> held;
};

// The bot knocked into the slot behind sp02_l's climb face (between it and L2's back wall) finds
// its way round the face's open west end to its front and climbs onto L3; walking straight on
// from there, it would press into the back wall for ever.
TEST_F(StageRouteTest, TheBotFindsItsWayFromBehindTheSecondLadderToItsClimbFace)
{
    using namespace StageLayout;
    const BotMoves::ClimbFace face{Ladder02.x0, Ladder02.x1, Ladder02.z, true};
    HeldKeys keys;
    FighterController controller;
    controller.SetInputDevice(&keys);
    for (const KeyBinding& binding : PlayerKeys())
        controller.SetKey(binding.slot, binding.keyCode);
    const struct {
        const char* name;
        float x, z;
        Facing facing;
    } starts[] = {
        {"in the slot, facing the back wall", 2959, -290, Facing::MinusZ},
        {"in the slot's east corner, facing east", 2985, -290, Facing::PlusX},
        {"in front, off the ladder's line", 2700, -150, Facing::PlusZ},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        Actor& player = AddPlayer(start.x, Floor2 + 60, start.z, start.facing, 2);
        int frames = 0;
        float climbFromZ = 0.0f;
        const auto drive = [&](Actor& fighter) {
            keys.held = BotMoves::ClimbLadder(fighter, face);
            controller.PollInput();
            controller.Apply(&fighter);
            if (fighter.GetBody().GetAction() == Action::Climb && climbFromZ == 0.0f)
                climbFromZ = fighter.GetPosition(2);
            ++frames;
        };
        ASSERT_TRUE(RunUntil([&] { return player.GetArea() == 3; }, 4000, drive))
            << "stuck at (" << player.GetPosition(0) << ", " << player.GetPosition(2) << ")";
        std::printf("%s: on L3 after %d frames, climbing from z %.1f\n", start.name, frames, climbFromZ);
        EXPECT_GT(climbFromZ, face.z) << "it climbed from the face's front";
        EXPECT_NEAR(player.GetPosition(1), Floor3 + 60, 1e-3f);
        EXPECT_FALSE(player.IsDead());
        player.SetPosition(-9000, 0, -9000);
        player.SetCell(-1);
    }
}

// The legs of the way to sp02_l's face: along x out of the slot past the open end, along z to
// the front, along x onto the ladder's line, and the walk in.
TEST(BotLadderWay, LegsFromBehindTheFaceRoundItsOpenEnd)
{
    const BotMoves::ClimbFace face{2940, 3010, -258, true};
    const BotMoves::ClimbFace eastOpen{2940, 3010, -258, false};
    using Leg = BotMoves::LadderLeg;
    const struct {
        const BotMoves::ClimbFace* face;
        float x, z;
        Leg::Kind kind;
        float toX, toZ;
    } cases[] = {
        {&face, 2959, -290, Leg::AlongX, 2890, -290},      {&face, 2920, -290, Leg::AlongX, 2890, -290},
        {&eastOpen, 2959, -290, Leg::AlongX, 3060, -290},  {&face, 2900, -290, Leg::AlongZ, 2900, -198},
        {&face, 2900, -250, Leg::AlongZ, 2900, -198},      {&face, 2900, -240, Leg::AlongX, 2975, -198},
        {&face, 3000, -240, Leg::AlongX, 2975, -198},      {&face, 2990, -200, Leg::WalkIn, 2975, -258},
        {&face, 2960, -240, Leg::WalkIn, 2975, -258},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << ", " << c.z);
        const Leg leg = BotMoves::NextLegToClimbFace(*c.face, c.x, c.z);
        EXPECT_EQ(leg.kind, c.kind);
        EXPECT_FLOAT_EQ(leg.to.x, c.toX);
        EXPECT_FLOAT_EQ(leg.to.z, c.toZ);
    }
}

}  // namespace
