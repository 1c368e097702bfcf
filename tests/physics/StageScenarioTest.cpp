#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/facade/EngineFacade.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"
#include "scene/FighterActions.h"
#include "scene/PlayerActor.h"
#include "tests/physics/FighterFrame.h"
#include "tests/physics/PhysicsFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// A small stage of cell 0. Sub-cell 0 is the ground (y = 0, z from -100 to 300) with a wall at
// x = 300; sub-cell 1 a platform 200 up behind it (z from -300 to -100), with a cliff face at
// z = -100. A ladder stands against the cliff at x = 0, its top face reaching forward over the
// ground to z = -40. Each sub-cell's area hands over its keys; the other's area is the passage.
class StageScenarioTest : public ::testing::Test {
protected:
    static constexpr int FrameMs = 15;

    StageScenarioTest()
    {
        const std::int32_t none[6] = {-1, -1, -1, -1, -1, -1};
        const float groundCentre[3] = {0, 200, 100};
        const float platformCentre[3] = {0, 300, -200};
        BoxCollider* ground = Engine().NewBoxCollider(600, 400, 400, 1, ColliderModes::Area, 0, groundCentre, none, 0, 0);
        BoxCollider* platform =
            Engine().NewBoxCollider(600, 200, 200, 1, ColliderModes::Area, 0, platformCentre, none, 0, 1);

        LadderCollider* ladder = Engine().NewLadderCollider(3, 12, ColliderModes::Solid, 0, nullptr, 0, 0, 0, 1, 0, 0);
        AddFace(*ladder, {{-20, 0, -100}, {20, 0, -100}, {20, 200, -100}, {-20, 200, -100}}, Responses::ClimbFace);
        AddFace(*ladder, {{-20, 200, -100}, {-20, 200, -40}, {20, 200, -40}, {20, 200, -100}}, Responses::LadderTop);
        AddFace(*ladder, {{-20, 0, -100}, {-20, 0, -40}, {20, 0, -40}, {20, 0, -100}}, Responses::LadderBottom);

        MeshCollider* groundSolid = Engine().NewMeshCollider(4, 16, ColliderModes::Solid, 0, nullptr, 0, 0);
        AddFace(*groundSolid, {{-300, 0, -100}, {-300, 0, 300}, {300, 0, 300}, {300, 0, -100}}, Responses::Floor);
        AddFace(*groundSolid, {{300, 0, -100}, {300, 0, 300}, {300, 200, 300}, {300, 200, -100}}, Responses::Wall);
        AddFace(*groundSolid, {{-300, 0, -100}, {-20, 0, -100}, {-20, 200, -100}, {-300, 200, -100}}, Responses::Wall);
        AddFace(*groundSolid, {{20, 0, -100}, {300, 0, -100}, {300, 200, -100}, {20, 200, -100}}, Responses::Wall);
        MeshCollider* platformSolid = Engine().NewMeshCollider(1, 4, ColliderModes::Solid, 0, nullptr, 0, 1);
        AddFace(*platformSolid, {{-300, 200, -300}, {-300, 200, -100}, {300, 200, -100}, {300, 200, -300}},
                Responses::Floor);

        auto* cell = new SubCellMap;
        (*cell)[0] = new ColliderList{ladder, ground, platform, groundSolid};
        (*cell)[1] = new ColliderList{ladder, platform, ground, platformSolid};
        world.AddCell(0, cell);

        tables.Build(player.GetBody(), true);
        const float at[3] = {5, 60, 100};
        sphere = Engine().NewSphereCollider(20, ColliderModes::Solid, 1, at, -1, -1);
        player.GetBody().SetVolume(sphere);
        world.AddGlobal(sphere);
        player.SetSpawn(5, 60, 100, 0, 0, -1, -1, 0, 0, 0, 1, 0, 0, 0);
        player.Respawn();
    }

    static EngineFacade& Engine() { return *EngineFacade::Instance(); }

    // One gameplay frame for the player: its controller, clocks, state, motion, collision.
    void Frame(const std::function<void()>& control = {})
    {
        if (control)
            control();
        player.AdvanceClocks(FrameMs);
        motion.StepSequence(&player);
        motion.ApplyMotion(&player);
        world.Resolve(&player);
        lowest = std::min(lowest, player.GetPosition(1));
    }

    // Frames until `done` holds after one, at most `limit`.
    bool RunUntil(const std::function<void()>& control, const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            Frame(control);
            if (done())
                return true;
        }
        return false;
    }

    bool Free() { return player.GetBody().GetAction() == Action::None; }
    bool Climbing() { return IsClimbing(player.GetBody()); }
    // Places the player standing at (x, y, z) in sub-cell `area`, facing (fx, 0, fz).
    void PlaceAt(float x, float y, float z, float fx, float fz, int area)
    {
        player.SetSpawn(x, y, z, fx, 0, fz, fz, 0, -fx, 0, 1, 0, 0, area);
        player.Respawn();
        Frame();
    }
    void Turns(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            ASSERT_TRUE(RunUntil([&] { FighterActions::Turn(player, 0.3f); },
                                 [&] { return player.GetTurnMotion()->GetMode() == -1; }, 20));
        }
    }
    void WaitUntilFree()
    {
        ASSERT_TRUE(RunUntil({}, [&] { return Free(); }, 200));
    }

    FactoryScope scope{{RegisterPhysicsTypes}};
    CollisionWorld& world = *Engine().GetCollisionWorld();
    MotionController motion;
    FighterTables tables;
    PlayerActor player{nullptr, Kind::Player};
    SphereCollider* sphere = nullptr;
    float lowest = 1e9f;
};

TEST_F(StageScenarioTest, WalkJumpClimbCrossAndFall)
{
    // Standing, then a jump on the spot: up about 100 and back onto the floor.
    Frame();
    EXPECT_FLOAT_EQ(player.GetPosition(1), 60.0f);
    WaitUntilFree();
    float highest = 0;
    FighterActions::Jump(player, false, false);
    ASSERT_TRUE(RunUntil({}, [&] {
        highest = std::max(highest, player.GetPosition(1));
        return player.GetBody().GetAction() == Action::Land;
    }, 200));
    EXPECT_NEAR(highest, 160.0f, 10.0f);
    EXPECT_FLOAT_EQ(player.GetPosition(1), 60.0f);
    EXPECT_GE(lowest, 60.0f - 1e-3f) << "never below the floor";
    WaitUntilFree();

    // Walking to the ladder: the climb face catches the player on its centre line.
    ASSERT_TRUE(RunUntil([&] { FighterActions::MoveForward(player); },
                         [&] { return player.GetBody().GetAction() == Action::Climb; }, 200));
    ExpectNear({player.GetPosition(0), 0, player.GetPosition(2)}, {0, 0, -70});
    ExpectNear({player.GetForward(0), player.GetForward(1), player.GetForward(2)}, {0, 0, -1});
    EXPECT_EQ(player.GetArea(), 0);

    // Up the ladder: only vertically, until its top hands over the platform's sub-cell.
    ASSERT_TRUE(RunUntil([&] { FighterActions::MoveForward(player); }, [&] {
        EXPECT_NEAR(player.GetPosition(0), 0.0f, 1e-3f);
        EXPECT_NEAR(player.GetPosition(2), -70.0f, 1e-3f);
        return player.GetArea() == 1;
    }, 200));
    EXPECT_FLOAT_EQ(player.GetPosition(1), 260.0f) << "stood on the ladder's top";
    EXPECT_EQ(player.GetBody().GetAction(), Action::Walk);

    // Onto the platform; it stays on it, in sub-cell 1.
    lowest = 1e9f;
    for (int i = 0; i < 20; ++i)
        Frame([&] { FighterActions::MoveForward(player); });
    EXPECT_LT(player.GetPosition(2), -150.0f);
    EXPECT_GE(lowest, 260.0f - 1e-3f);
    EXPECT_EQ(player.GetArea(), 1);
    WaitUntilFree();

    // Along the platform to x = -100, then off its edge: the ground's area takes the player
    // back and it hops down onto the ground.
    Turns(3);
    ExpectNear({player.GetForward(0), player.GetForward(1), player.GetForward(2)}, {-1, 0, 0});
    for (int i = 0; i < 22; ++i)
        Frame([&] { FighterActions::MoveForward(player); });
    WaitUntilFree();
    Turns(3);
    ExpectNear({player.GetForward(0), player.GetForward(1), player.GetForward(2)}, {0, 0, 1});
    ASSERT_TRUE(RunUntil([&] { FighterActions::MoveForward(player); }, [&] { return player.GetArea() == 0; }, 200));
    EXPECT_GT(player.GetPosition(2), -100.0f);
    EXPECT_EQ(player.GetBody().GetAction(), Action::Jump) << "a drop of 200 is a hop down";
    ASSERT_TRUE(RunUntil({}, [&] { return player.GetBody().GetAction() == Action::Land; }, 200));
    EXPECT_FLOAT_EQ(player.GetPosition(1), 60.0f);
    EXPECT_FALSE(player.IsDead());
    WaitUntilFree();

    // A quarter turn to +x and a long walk into the wall: it stops half its width short.
    Turns(3);
    lowest = 1e9f;
    float furthest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        Frame([&] { FighterActions::MoveForward(player); });
        furthest = std::max(furthest, player.GetPosition(0));
    }
    EXPECT_NEAR(player.GetPosition(0), 270.0f, 0.5f);
    EXPECT_LE(furthest, 270.5f);
    EXPECT_GE(lowest, 60.0f - 1e-3f);
    EXPECT_EQ(player.GetArea(), 0);
    EXPECT_FLOAT_EQ(sphere->GetPosition(0), player.GetPosition(0)) << "the sphere followed the body";
}

// Off the top of the ladder the player climbs down. Walking onto the top face slantwise, its
// walk still carries it on for a while as it starts down, off the side of the ladder and out
// of reach of both the climb face and the top face: it lets go there and drops onto the ground
// below, whether it goes on climbing down or turns to climb up again. Straight down from the
// top it stays on the ladder to its foot.
TEST_F(StageScenarioTest, AClimberOffItsLadderLetsGo)
{
    struct Case {
        const char* name;
        bool slantwise;      // onto the top face from the platform, walking towards -x
        bool thenClimbUp;    // once off the top: climb up again, not on down
        bool letsGoMidway;   // stops climbing well above the ground, not at the ladder's foot
    };
    const Case cases[] = {
        {"carried off the side, climbing on down", true, false, true},
        {"carried off the side, climbing up again", true, true, true},
        {"straight down the ladder", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slantwise) {
            // From the platform towards the top face's back edge, reaching it near x = -5.
            PlaceAt(38, 260, -130, -0.8f, 0.6f, 1);
            ASSERT_TRUE(RunUntil([&] { FighterActions::MoveForward(player); }, [&] { return player.IsAtClimbTop(); },
                                 40));
            EXPECT_GT(player.GetMoveMotion()->GetMode(), -1) << "still walking";
        } else {
            PlaceAt(0, 260, -70, 0, -1, 1);
            ASSERT_TRUE(player.IsAtClimbTop());
        }
        ASSERT_TRUE(Free());
        Frame([&] { FighterActions::MoveBack(player); });
        ASSERT_TRUE(Climbing()) << "started down";

        float highest = player.GetPosition(1);
        float letGoAt = -1;
        bool turnedUp = false;
        lowest = 1e9f;
        const bool standing = RunUntil([&] {
            if (!Climbing())
                return;
            turnedUp = turnedUp || (c.thenClimbUp && player.GetPosition(1) < 240.0f);
            if (turnedUp)
                FighterActions::MoveForward(player);
            else
                FighterActions::MoveBack(player);
        }, [&] {
            highest = std::max(highest, player.GetPosition(1));
            if (letGoAt < 0 && !Climbing())
                letGoAt = player.GetPosition(1);
            return !Climbing() && Free() && player.GetPosition(1) == 60.0f;
        }, 300);
        EXPECT_TRUE(standing) << "at (" << player.GetPosition(0) << ", " << player.GetPosition(1) << ", "
                              << player.GetPosition(2) << "), climbing " << Climbing();
        EXPECT_LE(highest, 260.0f) << "no climbing in the air";
        if (c.letsGoMidway)
            EXPECT_GT(letGoAt, 200.0f);
        else
            EXPECT_LT(letGoAt, 80.0f);
        EXPECT_GE(lowest, 60.0f - 1e-3f);
        EXPECT_EQ(player.GetArea(), 0);
        EXPECT_FALSE(player.IsDead());
    }
}

}  // namespace
