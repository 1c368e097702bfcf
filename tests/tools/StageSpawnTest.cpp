#include <gtest/gtest.h>

#include "tests/tools/StageScenario.h"

namespace {

// The mission's placements (section, fighter key, position, facing, area).
struct Placement {
    int section, key;
    float x, y, z;
    Facing facing;
    int area;
};

const Placement Placements[] = {
    {4, 3, 80, 60, 200, Facing::PlusX, 0},       {4, 4, 1500, 60, 200, Facing::MinusX, 0},
    {4, 5, 1800, 60, 100, Facing::MinusX, 0},    {4, 6, 1600, 60, 100, Facing::MinusX, 0},
    {5, 3, 1500, 60, 200, Facing::PlusX, 0},     {5, 4, 2300, 60, 200, Facing::MinusX, 0},
    {5, 5, 2500, 60, 100, Facing::MinusX, 0},    {6, 3, 2300, 60, 200, Facing::PlusX, 0},
    {6, 4, 2800, 60, 200, Facing::MinusX, 0},    {6, 5, 2270, 560, -50, Facing::MinusZ, 1},
    {6, 6, 2270, 560, -120, Facing::MinusZ, 1},  {8, 3, 2200, 560, -200, Facing::PlusX, 1},
    {8, 4, 2800, 610, -200, Facing::MinusX, 2},  {8, 5, 2200, 560, -290, Facing::PlusZ, 1},
    {8, 6, 2250, 560, -290, Facing::PlusZ, 1},   {10, 3, 2500, 610, -200, Facing::PlusX, 2},
    {10, 4, 2975, 1110, -275, Facing::MinusZ, 3}, {10, 5, 2775, 610, -290, Facing::PlusZ, 2},
    {10, 6, 2825, 610, -290, Facing::PlusZ, 2},  {11, 3, 2500, 1110, -275, Facing::MinusX, 3},
    {11, 4, 2700, 1110, -275, Facing::PlusX, 3}, {11, 5, 2600, 1110, -275, Facing::PlusX, 3},
    {12, 3, 2350, 1360, -400, Facing::PlusX, 4}, {12, 4, 2800, 1360, -400, Facing::MinusX, 4},
    {12, 5, 2850, 1360, -400, Facing::MinusX, 4}, {12, 6, 2950, 1110, -275, Facing::MinusX, 3},
};

class StageSpawnTest : public StageScenario, public ::testing::WithParamInterface<Placement> {};

// Left alone for a second, a fighter put at its spawn settles on the floor under it (60 below
// its centre) and keeps the area it was given. It stays where it was put, or as near as a wall
// it stands within reach of lets it (walls hold bodies 30 off; L3's spawns stand 17 from its
// front wall).
TEST_P(StageSpawnTest, AFighterAtItsSpawnStandsOnTheFloorOfItsArea)
{
    const Placement& p = GetParam();
    SCOPED_TRACE("section " + std::to_string(p.section) + " key " + std::to_string(p.key));
    Actor& fighter = AddPlayer(p.x, p.y, p.z, p.facing, p.area);
    float lowest = p.y;
    watches.push_back([&](Actor& a) { lowest = std::min(lowest, a.GetPosition(1)); });
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_NEAR(fighter.GetPosition(1), p.y, 1e-3f);
    EXPECT_GT(lowest, p.y - 20) << "no drop below the floor on the way";
    EXPECT_NEAR(fighter.GetPosition(0), p.x, 15.0f);
    EXPECT_NEAR(fighter.GetPosition(2), p.z, 15.0f);
    EXPECT_EQ(fighter.GetArea(), p.area);
    EXPECT_EQ(fighter.GetCell(), 0);
    EXPECT_FALSE(fighter.IsDead());
    EXPECT_TRUE(IsFree(fighter));
    EXPECT_EQ(fighter.GetVerticalMotion()->GetMode(), -1) << "it has landed";
}

INSTANTIATE_TEST_SUITE_P(MissionPlacements, StageSpawnTest, ::testing::ValuesIn(Placements));

}  // namespace
