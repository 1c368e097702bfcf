#include <gtest/gtest.h>

#include <algorithm>

#include "app/facade/EngineFacade.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "scene/EnemyActor.h"
#include "scene/FighterActions.h"
#include "tests/physics/FighterFrame.h"
#include "tests/physics/PhysicsFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// A ledge of cell 0 (y = 0, x from -300 to 300) whose area ends at its edge, and beyond it a
// pit floor 200 lower that no area covers. The floors are tested before the area, so the area's
// settling pull outlasts each frame's landing: a fighter walking off the edge is never told of
// a drop and comes down in that pull, faster with every frame.
class FallScenarioTest : public ::testing::Test {
protected:
    static constexpr int FrameMs = 15;

    FallScenarioTest()
    {
        const std::int32_t none[6] = {-1, -1, -1, -1, -1, -1};
        const float ledgeCentre[3] = {0, 200, 0};
        BoxCollider* ledge = Engine().NewBoxCollider(600, 400, 400, 1, ColliderModes::Area, 0, ledgeCentre, none, 0, 0);
        MeshCollider* floors = Engine().NewMeshCollider(2, 8, ColliderModes::Solid, 0, nullptr, 0, 0);
        AddFloor(*floors, 0, 0, 0, 300, Responses::Floor);
        AddFloor(*floors, 600, -200, 0, 300, Responses::Floor);
        auto* cell = new SubCellMap;
        (*cell)[0] = new ColliderList{floors, ledge};
        world.AddCell(0, cell);

        tables.Build(enemy.GetBody(), false);
        enemy.SetSpawn(250, 60, 0, 1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0);
        enemy.Respawn();
    }

    static EngineFacade& Engine() { return *EngineFacade::Instance(); }

    void Frame()
    {
        FighterActions::MoveForward(enemy);
        enemy.AdvanceClocks(FrameMs);
        motion.StepSequence(&enemy);
        motion.ApplyMotion(&enemy);
        world.Resolve(&enemy);
    }

    FactoryScope scope{{RegisterPhysicsTypes}};
    CollisionWorld& world = *Engine().GetCollisionWorld();
    MotionController motion;
    FighterTables tables;
    EnemyActor enemy{nullptr, Kind::Enemy};
};

// The landing at the pit's bottom is fatal although the fighter never left its walk: it dies
// there, loses its life and lies dead, rather than standing on with -1 hit points.
TEST_F(FallScenarioTest, AFatalFallKillsAWalkingFighter)
{
    float lowest = 1e9f;
    bool fellInAFallState = false;
    int frames = 0;
    for (; frames < 200 && !enemy.IsDead() && enemy.GetPosition(1) > -140.0f + 1e-3f; ++frames) {
        Frame();
        lowest = std::min(lowest, enemy.GetPosition(1));
        fellInAFallState = fellInAFallState || enemy.GetBody().GetAction() == Action::Fall;
    }
    ASSERT_LT(frames, 200) << "the fighter never reached the pit";
    EXPECT_FALSE(fellInAFallState) << "no area turned the drop into a fall";
    EXPECT_NEAR(enemy.GetPosition(1), -140.0f, 1e-3f) << "it stands on the pit's floor";
    EXPECT_GE(lowest, -140.0f - 1e-3f);
    EXPECT_GT(enemy.GetPosition(0), 300.0f);
    EXPECT_EQ(enemy.GetHitPoints(), -1);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.GetLives(), 0);
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::LieDead);
    EXPECT_TRUE(enemy.GetBody().GetBlinkTimer()->IsRunning()) << "the death blink";

    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(enemy.GetLives(), 0) << "lying dead on the floor it does not die again";
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::LieDead);
    EXPECT_NEAR(enemy.GetPosition(1), -140.0f, 1e-3f);
}

}  // namespace
