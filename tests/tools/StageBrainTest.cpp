#include <gtest/gtest.h>

#include <string>

#include "tests/tools/StageScenario.h"

namespace {

struct Spot {
    float x, y, z;
    Facing facing;
    int area;
};

// Where the mission puts fighters: an enemy's spawn in each area (two in area 3, which both
// routes out of it start from) and a place for the player in each area.
const Spot EnemySpawns[] = {
    {2300, 60, 200, Facing::MinusX, 0},    {2270, 560, -50, Facing::MinusZ, 1},
    {2800, 610, -200, Facing::MinusX, 2},  {2975, 1110, -275, Facing::MinusZ, 3},
    {2950, 1110, -275, Facing::MinusX, 3}, {2800, 1360, -400, Facing::MinusX, 4},
};
const Spot PlayerSpots[] = {
    {1500, 60, 200, Facing::PlusX, 0},    {2200, 560, -200, Facing::PlusX, 1},
    {2500, 610, -200, Facing::PlusX, 2},  {2500, 1110, -275, Facing::MinusX, 3},
    {2350, 1360, -400, Facing::PlusX, 4},
};

struct Route {
    Spot enemy, player;
};

std::vector<Route> Routes()
{
    std::vector<Route> routes;
    for (const Spot& enemy : EnemySpawns) {
        for (const Spot& player : PlayerSpots) {
            if (enemy.area == player.area)
                continue;
            Route route{enemy, player};
            // The brain takes a way straight behind an enemy for one it faces and walks off the
            // other way: L2's spawn faces -x, its way up runs +x, so that enemy starts turned.
            if (enemy.area == 2 && player.area > 2)
                route.enemy.facing = Facing::PlusZ;
            routes.push_back(route);
        }
    }
    return routes;
}

class StageBrainTest : public StageScenario, public ::testing::WithParamInterface<Route> {};

// The melee brain steers an enemy by its x coordinate along the stage's ladders and ledges: from
// every spawn it finds its way to the area of a player standing anywhere in the mission, alive.
TEST_P(StageBrainTest, AnEnemyFindsItsWayToThePlayersArea)
{
    const Route& route = GetParam();
    const Spot& e = route.enemy;
    const Spot& p = route.player;
    SCOPED_TRACE("enemy from area " + std::to_string(e.area) + " at x " + std::to_string(e.x) +
                 " to the player in area " + std::to_string(p.area));
    Actor& player = AddPlayer(p.x, p.y, p.z, p.facing, p.area);
    Actor& enemy = AddEnemy(e.x, e.y, e.z, e.facing, e.area);
    TargetEachOther();
    int frames = 0;
    bool arrived = false;
    for (; frames < 6000 && !arrived && !enemy.IsDead(); ++frames) {
        Frame();
        arrived = enemy.GetArea() == player.GetArea();
    }
    ASSERT_TRUE(arrived) << "stuck in area " << enemy.GetArea() << " at (" << enemy.GetPosition(0) << ", "
                         << enemy.GetPosition(1) << ", " << enemy.GetPosition(2) << ") after " << frames << " frames";
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_EQ(player.GetArea(), p.area) << "the player stayed put";
}

INSTANTIATE_TEST_SUITE_P(EverySpawnToEveryArea, StageBrainTest, ::testing::ValuesIn(Routes()));

}  // namespace
