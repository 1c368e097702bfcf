#include <gtest/gtest.h>

#include <string>

#include "game/MissionTables.h"
#include "physics/ColliderFace.h"
#include "physics/CollisionGeometry.h"
#include "tests/tools/StageScenario.h"
#include "tools/resources/StageLayout.h"

namespace {

std::string Name(const ::testing::TestParamInfo<Placement>& info)
{
    return "section" + std::to_string(info.param.section) + "_key" + std::to_string(info.param.key);
}

class StageSpawnTest : public StageScenario, public ::testing::WithParamInterface<Placement> {
protected:
    // Inside one of the volumes of the sub-cell's own areas (spNN_a*, NN the sub-cell).
    bool InsideAnAreaOf(int subCell, const float* p)
    {
        const std::string prefix = "sp0" + std::to_string(subCell) + "_a";
        for (const StagePieceRow& row : StagePieceRows()) {
            if (std::string(row.name).rfind(prefix, 0) != 0)
                continue;
            MeshCollider* area = toolkit.LoadMeshCollider(StagePiecePath(row.name).c_str(), 1, 0, nullptr, 0, subCell);
            bool inside = true;
            for (std::int32_t i = 0; i < area->GetFaceCapacity(); ++i) {
                const ColliderFace& face = *area->GetFace(i);
                const float normal[3] = {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
                inside = inside && PlaneSide(p, normal, area->GetVertex(face.GetVertexIndex(0))) <= 0;
            }
            Engine().Destroy(area);
            if (inside)
                return true;
        }
        return false;
    }
};

// Every placement of the mission's table, left alone for a second, settles on the floor under
// it (60 below its centre) inside a volume of the area it was given, and keeps that area. It
// stays where it was put, or as near as a wall it stands within reach of lets it (walls hold
// bodies 30 off; L3's spawns stand 17 from its front wall).
TEST_P(StageSpawnTest, AFighterAtItsSpawnStandsOnTheFloorOfItsArea)
{
    const Placement& p = GetParam();
    const float* at = p.position;
    Actor& fighter = AddPlayer(at[0], at[1], at[2], FacingOf(p.forward), p.area);
    float lowest = at[1];
    watches.push_back([&](Actor& a) { lowest = std::min(lowest, a.GetPosition(1)); });
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_TRUE(InsideAnAreaOf(p.area, at)) << "the placement lies outside every volume of area " << p.area;
    EXPECT_NEAR(fighter.GetPosition(1), at[1], 1e-3f);
    EXPECT_GT(lowest, at[1] - 20) << "no drop below the floor on the way";
    EXPECT_NEAR(fighter.GetPosition(0), at[0], 15.0f);
    EXPECT_NEAR(fighter.GetPosition(2), at[2], 15.0f);
    EXPECT_EQ(fighter.GetArea(), p.area);
    EXPECT_EQ(fighter.GetCell(), StageCell);
    EXPECT_FALSE(fighter.IsDead());
    EXPECT_TRUE(IsFree(fighter));
    EXPECT_EQ(fighter.GetVerticalMotion()->GetMode(), -1) << "it has landed";
}

INSTANTIATE_TEST_SUITE_P(MissionPlacements, StageSpawnTest, ::testing::ValuesIn(Placements()), Name);

// The first fights have room on the follow camera's side: every ground placement of sections 4
// to 6 stands at least 250 from the ground's west and front walls.
TEST(StageRoom, TheFirstFightsStandWellClearOfTheCameraSideWalls)
{
    int checked = 0;
    for (const Placement& p : Placements()) {
        if (p.section < 4 || p.section > 6 || p.area != 0)
            continue;
        ++checked;
        SCOPED_TRACE("section " + std::to_string(p.section) + " key " + std::to_string(p.key));
        EXPECT_GE(p.position[0] - StageLayout::Level0.x0, 250.0f);
        EXPECT_GE(StageLayout::Level0.z1 - p.position[2], 250.0f);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
