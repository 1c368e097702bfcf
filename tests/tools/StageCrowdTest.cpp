#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "scene/BrainMath.h"
#include "tests/support/StageView.h"
#include "tests/tools/StageScenario.h"
#include "tools/resources/StageLayout.h"

namespace {

// A fixed sequence of numbers for the brain's plans, one per seed.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : state(seed) {}
    std::int32_t Next() override
    {
        state = state * 1103515245u + 12345u;
        return static_cast<std::int32_t>((state >> 1) & 0x7fffffffu);
    }

private:
    unsigned state;
};

class StageCrowdTest : public StageScenario, public ::testing::WithParamInterface<unsigned> {
protected:
    StageCrowdTest() { UseFighterModels(); }
    ~StageCrowdTest() override { SetRandomSource(nullptr); }
};

// The first section's fight with the player standing still at its spawn by the ground's west
// wall: the three enemies beat it into the corners, knock it up and back and push it about with
// their bodies (and each other, up onto their shoulders). However the plans fall, they beat
// it to death within a minute (none of them jams in a corner, backs into a wall or stands on
// another's head for ever), and every fighter is on the ground's floor inside its walls. The
// fighters are the mission's own models, skinned every frame: however they are thrown against
// the walls, no vertex of theirs shows more than 5 beyond a drawn wall.
TEST_P(StageCrowdTest, TheEnemiesBeatAStandingPlayerToDeathOnTheGround)
{
    SeededRandom random(GetParam());
    SetRandomSource(&random);
    Actor& player = AddPlayer(80, 60, 200, Facing::PlusX, 0);
    Actor* fighters[] = {&player, &AddEnemy(1500, 60, 200, Facing::MinusX, 0),
                         &AddEnemy(1800, 60, 100, Facing::MinusX, 0), &AddEnemy(1600, 60, 100, Facing::MinusX, 0)};
    TargetEachOther();
    const WallReach reach;
    float deepest = 0;
    watches.push_back([&](Actor& a) { deepest = std::max(deepest, reach.Deepest(a)); });
    EXPECT_TRUE(RunUntil([&] { return player.IsDead(); }, 4000)) << "the player still lives after a minute";
    for (int i = 0; i < 100; ++i)
        Frame();
    std::printf("seed %u: deepest vertex beyond a drawn wall %.1f\n", GetParam(), static_cast<double>(deepest));
    EXPECT_LE(deepest, 5.0f);
    for (Actor* fighter : fighters) {
        SCOPED_TRACE("kind " + std::to_string(fighter->GetKind()) + " at " + std::to_string(fighter->GetPosition(0)) + ", " +
                     std::to_string(fighter->GetPosition(1)) + ", " + std::to_string(fighter->GetPosition(2)));
        // On the floor, or just thrown up from it.
        EXPECT_GE(fighter->GetPosition(1), 59.0f);
        EXPECT_LE(fighter->GetPosition(1), 260.0f);
        const StageLayout::Rect& walls = StageLayout::Level0;
        EXPECT_GE(fighter->GetPosition(0), walls.x0);
        EXPECT_LE(fighter->GetPosition(0), walls.x1);
        EXPECT_GE(fighter->GetPosition(2), walls.z0);
        EXPECT_LE(fighter->GetPosition(2), walls.z1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StageCrowdTest, ::testing::Range(1u, 41u));

}  // namespace
