#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/StageView.h"
#include "tests/tools/StageScenario.h"
#include "tools/resources/StageLayout.h"

namespace {

// The levels' floors and plans, and the caged tops of the two ladders that end over a drop (each
// reaching 1 over the edge of the level it adjoins, so that their seam counts): a knocked-back
// fighter comes to rest on one of them.
struct Level {
    float floor, x0, x1, z0, z1;
};

using StageLayout::Ground0;
using StageLayout::Level0;

const Level Levels[] = {
    {0, Ground0.x0, Ground0.x1, Ground0.z0, Ground0.z1},          {500, 2100, 2350, -320, 0},   {550, 2350, 3010, -320, 0},
    {1050, 2150, 3010, -350, -258}, {1300, 2150, 3010, -900, -350}, {1300, 3010, 3600, -900, 200},
    {500, 2240, 2310, -1, 60},      {1050, 2940, 3010, -259, -198},
};

bool RestsOnALevel(Actor& fighter)
{
    const float x = fighter.GetPosition(0), y = fighter.GetPosition(1), z = fighter.GetPosition(2);
    for (const Level& l : Levels) {
        if (std::fabs(y - (l.floor + 60)) < 1e-3f && l.x0 < x && x < l.x1 && l.z0 < z && z < l.z1)
            return true;
    }
    return false;
}

// Where a fighter stands when it is hit: spawns, against walls, in corners, at a ladder's foot
// and in the cages round ladders' tops.
struct Stand {
    const char* name;
    float x, y, z;
    int area;
};

const Stand Stands[] = {
    {"ground_first_spawn", 80, 60, 200, 0},
    {"ground_west_wall", Level0.x0 + 30, 60, 150, 0},
    {"ground_east_wall", Level0.x1 - 30, 60, 150, 0},
    {"ground_back_wall", 1000, 60, Level0.z0 + 30, 0},
    {"ground_front_wall", 1000, 60, Level0.z1 - 30, 0},
    {"ground_corner_west_back", Level0.x0 + 30, 60, Level0.z0 + 30, 0},
    {"ground_corner_west_front", Level0.x0 + 30, 60, Level0.z1 - 30, 0},
    {"ground_corner_east_back", Level0.x1 - 30, 60, Level0.z0 + 30, 0},
    {"ground_corner_east_front", Level0.x1 - 30, 60, Level0.z1 - 30, 0},
    {"ground_ladder_foot", 2275, 60, 30, 0},
    {"ground_beside_ladder_foot", 2210, 60, 30, 0},
    {"first_ladder_top", 2275, 560, 30, 1},
    {"second_ladder_top", 2975, 1110, -228, 3},
    {"ledge_corner_west_back", 2130, 560, -290, 1},
    {"ledge_corner_west_front", 2130, 560, -30, 1},
    {"step_corner_east_back", 2980, 610, -290, 2},
    {"step_corner_east_front", 2980, 610, -30, 2},
    {"gallery_corner_west", 2180, 1110, -320, 3},
    {"gallery_corner_east", 2980, 1110, -320, 3},
    {"gallery_front_middle", 2600, 1110, -288, 3},
    {"plateau_corner_west_back", 2180, 1360, -870, 4},
    {"plateau_corner_east_back", 3570, 1360, -870, 4},
    {"plateau_corner_east_front", 3570, 1360, 170, 4},
    {"plateau_corner_wing_front", 3040, 1360, 170, 4},
};

class StageKnockBackTest : public StageScenario, public ::testing::WithParamInterface<Stand> {
protected:
    StageKnockBackTest() { UseFighterModels(); }
};

// A fighter knocked back from where it stands (the light throw at 0.3 and the strong one at 0.5,
// each with the throw-up, from 24 directions, in frames of 15, 7 and 2 ms) lands within the walls
// of a level: on its floor, inside its plan. Walls and corners hold it; none lets it out over a
// fall with no floor below. The fighter is the mission's model, skinned every frame, and none of
// its vertices passes a drawn wall by more than 5.
TEST_P(StageKnockBackTest, AKnockedBackFighterLandsInsideTheStageAndShowsNoLimbThroughAWall)
{
    const Stand& s = GetParam();
    Actor& fighter = AddPlayer(s.x, s.y, s.z, Facing::PlusX, s.area);
    const WallReach reach;
    float deepest = 0;
    watches.push_back([&](Actor& a) { deepest = std::max(deepest, reach.Deepest(a)); });
    for (int ms : {15, 7, 2}) {
        for (bool strong : {false, true}) {
            for (int degrees = 0; degrees < 360; degrees += 15) {
                SCOPED_TRACE(std::string(s.name) + " frame " + std::to_string(ms) + " ms, " +
                             (strong ? "strong" : "light") + " throw towards " + std::to_string(degrees) +
                             " degrees");
                frameMs = 15;
                fighter.Respawn();
                for (int i = 0; i < 20; ++i)
                    Frame();
                ASSERT_TRUE(IsFree(fighter));
                frameMs = ms;
                // The strong throw hits a fighter already reeling from a hit.
                if (strong)
                    fighter.GetBody().SetAction(Action::FirstHit);
                const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
                fighter.SetPendingDamage(16);
                fighter.GetMoveMotion()->SetDirection(std::cos(a), 0.0f, std::sin(a));
                Frame();
                // In short frames a wall's push in the first frame leaves no vertical move for the
                // floor below, which then lands the fighter where it stands.
                const ActionId hit = fighter.GetBody().GetAction();
                ASSERT_TRUE(hit == Action::KnockedDown || hit == Action::GetUp) << hit;
                if (hit == Action::KnockedDown) {
                    ASSERT_NEAR(fighter.GetMoveMotion()->GetSpeed(), strong ? 0.5f : 0.3f, 1e-6f);
                }
                const bool landed = RunUntil([&] { return fighter.GetBody().GetAction() != Action::KnockedDown; },
                                             3000 / ms);
                ASSERT_TRUE(landed) << "still in the air at (" << fighter.GetPosition(0) << ", "
                                    << fighter.GetPosition(1) << ", " << fighter.GetPosition(2) << ")";
                ASSERT_TRUE(RestsOnALevel(fighter)) << "landed at (" << fighter.GetPosition(0) << ", "
                                                    << fighter.GetPosition(1) << ", " << fighter.GetPosition(2)
                                                    << ")";
            }
        }
    }
    std::printf("%s: deepest vertex beyond a drawn wall %.1f\n", s.name, static_cast<double>(deepest));
    EXPECT_LE(deepest, 5.0f) << "a limb shows through a drawn wall";
}

INSTANTIATE_TEST_SUITE_P(Stands, StageKnockBackTest, ::testing::ValuesIn(Stands),
                         [](const ::testing::TestParamInfo<Stand>& info) { return std::string(info.param.name); });

}  // namespace
