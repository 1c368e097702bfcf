/*
 * Checks what an area collider does to an entity inside it: the entity takes the area's keys and
 * is told the drop from its feet to the underside, and its position stays as it was. Each test
 * places a probe entity by previous and current position, makes collision calls on a fresh
 * CollisionWorld, and reads the answer together with what the probe recorded.
 */
#include <gtest/gtest.h>

#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "tests/physics/PhysicsFixtures.h"

namespace {

const float Centre[3] = {0, 0, 0};
const std::int32_t NoResponses[6] = {-1, -1, -1, -1, -1, -1};

// A block 400 on each side about the origin (y from -200 to 200) whose faces point out.
BoxCollider AreaBlock(std::int32_t cell, std::int32_t subCell)
{
    return BoxCollider(400, 400, 400, 1, ColliderModes::Area, 0, Centre, NoResponses, cell, subCell);
}

TEST(CollideArea, InsideTheEntityTakesTheKeysAndLearnsTheDropToTheUnderside)
{
    // The probe's feet are 60 below its position, so at y 160 they are at 100, which is 300 above
    // the underside at -200. Without a sub-cell key the area still counts as entered and reports
    // the drop, but the entity's area key stays 2. Half a unit beyond the top is inside, two units
    // beside the block are not.
    const struct {
        const char* what;
        Vec3 at;
        std::int32_t cell, subCell;
        bool inside;
        std::int32_t area;  // the entity's area key afterwards
        float drop;
    } cases[] = {
        {"feet 300 above the underside", {0, 160, 0}, 0, 4, true, 4, 300},
        {"feet at the underside", {50, -140, -50}, 0, 4, true, 4, 0},
        {"an area without keys", {0, 160, 0}, -1, -1, true, 2, 300},
        {"an area with only a cell key", {0, 160, 0}, 0, -1, true, 2, 300},
        {"above the area", {0, 250, 0}, 0, 4, false, 2, 0},
        {"less than a unit outside counts as inside", {0, 200.5f, 0}, 0, 4, true, 4, 340.5f},
        {"beside the area", {202, 0, 0}, 0, 4, false, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider area = AreaBlock(c.cell, c.subCell);
        ProbeEntity entity;
        entity.SetCell(0);
        entity.SetArea(2);
        entity.Place({c.at[0] + 1, c.at[1], c.at[2]}, c.at);
        CollisionWorld world;
        EXPECT_EQ(world.CollideByKind(&area, &entity), c.inside);
        EXPECT_EQ(entity.GetArea(), c.area);
        if (c.inside) {
            ASSERT_EQ(entity.drops.size(), 1u);
            EXPECT_NEAR(entity.drops[0], c.drop, 1e-3);
        } else {
            EXPECT_TRUE(entity.drops.empty());
        }
        ExpectNear(entity.Position(), c.at);
    }
}

// The five faces share eight corners, which is what the mesh has room for. The keys are handed
// over even though no face lies below to measure to.
TEST(CollideArea, WithNoUndersideBelowTheDropIsZero)
{
    // The block's five upper faces only.
    MeshCollider area(5, 8, ColliderModes::Area, 0, nullptr, 0, 1);
    AddFloor(area, 0, 200, 0, 200, -1);
    AddFace(area, {{-200, 200, 200}, {-200, -200, 200}, {200, -200, 200}, {200, 200, 200}}, -1);
    AddFace(area, {{-200, 200, -200}, {200, 200, -200}, {200, -200, -200}, {-200, -200, -200}}, -1);
    AddFace(area, {{-200, 200, 200}, {-200, 200, -200}, {-200, -200, -200}, {-200, -200, 200}}, -1);
    AddFace(area, {{200, 200, 200}, {200, -200, 200}, {200, -200, -200}, {200, 200, -200}}, -1);
    ProbeEntity entity;
    entity.Place({1, 0, 0}, {0, 0, 0});
    CollisionWorld world;
    EXPECT_TRUE(world.CollideMesh(&area, &entity));
    ASSERT_EQ(entity.drops.size(), 1u);
    EXPECT_EQ(entity.drops[0], 0.0f);
    EXPECT_EQ(entity.GetArea(), 1);
}

// A containment test that searches for a face with the entity on its outer side would find none
// here and answer inside, so the empty mesh is a case of its own.
TEST(CollideArea, AnAreaWithoutFacesContainsNothing)
{
    MeshCollider area(0, 0, ColliderModes::Area, 0, nullptr, 0, 1);
    ProbeEntity entity;
    entity.Place({1, 0, 0}, {0, 0, 0});
    CollisionWorld world;
    EXPECT_FALSE(world.CollideMesh(&area, &entity));
    EXPECT_TRUE(entity.drops.empty());
    EXPECT_EQ(entity.GetArea(), -1);
}

// The entity is at the centre of the block, so mode 7 alone accounts for the refusal.
TEST(CollideArea, AMeshOfAnyOtherModeAnswersNothing)
{
    BoxCollider block(400, 400, 400, 1, 7, 0, Centre, NoResponses, 0, 1);
    ProbeEntity entity;
    entity.Place({1, 0, 0}, {0, 0, 0});
    CollisionWorld world;
    EXPECT_FALSE(world.CollideMesh(&block, &entity));
    EXPECT_TRUE(entity.drops.empty());
}

}  // namespace
