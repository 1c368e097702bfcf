/*
 * Tests how a CollisionWorld picks the colliders an entity meets and when it stops testing them.
 * Resolve walks the list filed under the entity's cell and area keys and also tests the globals.
 * After a ladder hit no further ladder or area answers, and an area that changes the keys ends the
 * walk. Ownership is the second theme: the world takes over an accepted cell map with its lists
 * and colliders and destroys them with itself, while globals and refused maps stay with the
 * caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"
#include "tests/physics/PhysicsFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

const std::int32_t NoResponses[6] = {-1, -1, -1, -1, -1, -1};

class CollisionWorldTest : public ::testing::Test {
protected:
    EngineFacade& Engine() { return *EngineFacade::Instance(); }

    // A cell of sub-cells, each with its list, made on the heap as the stage does.
    static SubCellMap* Cell(std::vector<std::pair<std::int32_t, std::vector<Collider*>>> lists)
    {
        // The map and its lists are handed over with AddCell, and the world deletes them, so they
        // have to come from new.
        auto* cell = new SubCellMap;
        for (auto& [key, colliders] : lists)
            (*cell)[key] = new ColliderList(colliders.begin(), colliders.end());
        return cell;
    }

    MeshCollider* Floor()
    {
        MeshCollider* floor = Engine().NewMeshCollider(1, 4, ColliderModes::Solid, 0, nullptr, 0, 0);
        AddFloor(*floor, 0, 0, 0, 500, Responses::Floor);
        return floor;
    }
    // A block 400 on each side about (0, y, 0) handing over (0, subCell).
    BoxCollider* Area(float y, std::int32_t subCell)
    {
        const float centre[3] = {0, y, 0};
        // A sub-cell of -1 drops the cell key too and makes an area without keys, which leaves the
        // entity's keys alone.
        return Engine().NewBoxCollider(400, 400, 400, 1, ColliderModes::Area, 0, centre, NoResponses,
                                       subCell == -1 ? -1 : 0, subCell);
    }
    LadderCollider* Ladder(std::int32_t upperSubCell)
    {
        LadderCollider* ladder =
            Engine().NewLadderCollider(3, 12, ColliderModes::Solid, 0, nullptr, 0, 0, 0, upperSubCell, 0, 1);
        BuildLadder(*ladder);
        return ladder;
    }
    SphereCollider* Sphere(const Vec3& at)
    {
        return Engine().NewSphereCollider(20, ColliderModes::Solid, 1, at.data(), -1, -1);
    }

    // The order counts: the world is requested from the engine while the members are built, which
    // needs the scope's types registered.
    FactoryScope scope{{RegisterPhysicsTypes}};
    CollisionWorld& world = *Engine().GetCollisionWorld();
    ProbeEntity entity;
};

// Two radii of 20 want 40 between the centres, so the entity at x 30 is pushed to 40. At y 50 its
// feet, 60 lower, are below the floor, so the missing landing means that the floor was not tested.
TEST_F(CollisionWorldTest, AnEntityWithoutACellMeetsOnlyTheGlobals)
{
    world.AddCell(0, Cell({{0, {Floor()}}}));
    world.AddGlobal(Sphere({0, 50, 0}));
    SphereCollider own(20, ColliderModes::Solid, 1, nullptr, -1, -1);
    entity.GetBody().SetVolume(&own);
    entity.Place({28, 50, 5}, {30, 50, 0});
    world.Resolve(&entity);
    ExpectNear(entity.Position(), {40, 50, 0});
    EXPECT_EQ(entity.lands, 0) << "no floor in no cell";

    entity.SetCell(0);
    entity.SetArea(9);  // a sub-cell the world does not have
    entity.Place({40, 55, 0}, {40, 50, 0});
    world.Resolve(&entity);
    EXPECT_EQ(entity.lands, 0);
}

// One object serves as the entity's volume and as a global, so the walk over the globals comes
// upon it.
TEST_F(CollisionWorldTest, AnEntityIsNeverTestedAgainstItsOwnSphere)
{
    SphereCollider* own = Sphere({28, 0, 5});
    entity.GetBody().SetVolume(own);
    world.AddGlobal(own);
    // Climbing, so that a test against its own sphere would leave it at its previous x and z.
    entity.GetBody().SetAction(Action::Climb);
    entity.Place({28, 0, 5}, {30, 0, 0});
    world.Resolve(&entity);
    ExpectNear(entity.Position(), {30, 0, 0});
}

// Alive, the entity would be pushed by the global sphere from x 30 to 40. It stays at 30, while
// the cell's floor still lifts it from y 50 to 60.
TEST_F(CollisionWorldTest, ADeadEntityMeetsItsCellButNotTheGlobals)
{
    world.AddCell(0, Cell({{0, {Floor()}}}));
    world.AddGlobal(Sphere({0, 50, 0}));
    SphereCollider own(20, ColliderModes::Solid, 1, nullptr, -1, -1);
    entity.GetBody().SetVolume(&own);
    entity.SetCell(0);
    entity.SetArea(0);
    entity.MarkDead();
    entity.Place({28, 55, 5}, {30, 50, 0});
    world.Resolve(&entity);
    ExpectNear(entity.Position(), {30, 60, 0});
    EXPECT_EQ(entity.lands, 1);
}

// Two walls of a corner, z = 0 facing +z and x = 0 facing +x, 200 high and 200 long, in either
// order. The first wall's push is the body's last change of position when the second is tested;
// the second still holds a body whose move went into it.
TEST_F(CollisionWorldTest, BothWallsOfACornerHoldABodyMovingIntoIt)
{
    // A body is held 30 from a wall it moves into. In the third case x grows from 20 to 25, away
    // from the side wall, so it stays at 25, while z falls from 20 to 15, into the back wall, and
    // is set to 30.
    const struct {
        const char* what;
        Vec3 from, at, placed;
    } cases[] = {
        {"diagonally into the corner", {35, 100, 35}, {25, 100, 25}, {30, 100, 30}},
        {"steeply into the back wall", {33, 100, 40}, {25, 100, 28}, {30, 100, 30}},
        {"away from one wall, into the other", {20, 100, 20}, {25, 100, 15}, {25, 100, 30}},
        {"away from both", {20, 100, 20}, {25, 100, 25}, {25, 100, 25}},
    };
    for (bool backWallFirst : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (backWallFirst ? ", back wall first" : ", side wall first"));
            MeshCollider* corner = Engine().NewMeshCollider(2, 8, ColliderModes::Solid, 0, nullptr, 0, 0);
            auto back = [&] { AddWallFacingPlusZ(*corner, 100, 0, 0, 100, 200, Responses::Wall); };
            auto side = [&] { AddFace(*corner, {{0, 0, 200}, {0, 0, 0}, {0, 200, 0}, {0, 200, 200}}, Responses::Wall); };
            if (backWallFirst) {
                back();
                side();
            } else {
                side();
                back();
            }
            CollisionWorld own;
            own.AddCell(0, Cell({{0, {corner}}}));
            ProbeEntity body;
            body.SetCell(0);
            body.SetArea(0);
            body.Place(c.from, c.at);
            own.Resolve(&body);
            ExpectNear(body.Position(), c.placed);
        }
    }
}

TEST_F(CollisionWorldTest, TheFirstLadderThatHitsAnswersAndNoAreaAfterIt)
{
    // The tops hand over the present keys, so only the rules stop the walk.
    LadderCollider* distant = Ladder(0);
    distant->SetPosition(1000, 0, 0);
    // The distant ladder misses, so the walk goes on to the next one. The area reaches from y 0 to
    // 400 and contains the entity, so the area key would become 7 if it were tested.
    world.AddCell(0, Cell({{0, {distant, Ladder(0), Ladder(0), Area(200, 7), Floor()}}}));
    entity.SetCell(0);
    entity.SetArea(0);
    entity.Place({5, 205, -20}, {5, 210, -20});
    world.Resolve(&entity);
    EXPECT_EQ(entity.tops.size(), 1u) << "the second ladder at the same place is not tested";
    EXPECT_EQ(entity.GetArea(), 0) << "the area after the ladder is not tested";
    EXPECT_TRUE(entity.drops.empty());
}

TEST_F(CollisionWorldTest, OnlyTheFirstAreaAnswers)
{
    // Both contain the entity. The first hands over the keys the entity already has, so no change
    // of keys ends the walk, and a second drop would show that the second area had answered too.
    world.AddCell(0, Cell({{0, {Area(0, 0), Area(0, -1)}}}));
    entity.SetCell(0);
    entity.SetArea(0);
    entity.Place({1, 0, 0}, {0, 0, 0});
    world.Resolve(&entity);
    EXPECT_EQ(entity.drops.size(), 1u);
}

// Taking sub-cell 3 in place of 0 ends the walk before the floor, since the list being walked is
// no longer the entity's own. The same key again, or none, lets the walk go on, and the floor
// answers.
TEST_F(CollisionWorldTest, AChangeOfKeysEndsTheWalk)
{
    const struct {
        std::int32_t areaSubCell;
        std::int32_t areaAfter;
        int lands;  // by the floor after the area
    } cases[] = {{3, 3, 0}, {0, 0, 1}, {-1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areaSubCell);
        CollisionWorld own;
        own.AddCell(0, Cell({{0, {Area(100, c.areaSubCell), Floor()}}}));
        ProbeEntity walker;
        walker.SetCell(0);
        walker.SetArea(0);
        walker.Place({0, 55, 0}, {0, 50, 0});
        own.Resolve(&walker);
        EXPECT_EQ(walker.GetArea(), c.areaAfter);
        EXPECT_EQ(walker.drops.size(), 1u);
        EXPECT_EQ(walker.lands, c.lands);
    }
}

// Had one of the two entries remained, the entity at x 30 would be pushed to 40. The second half
// repeats this for ClearGlobal.
TEST_F(CollisionWorldTest, RemovingAGlobalRemovesEveryEntryOfItAndDestroysNothing)
{
    SphereCollider* sphere = Sphere({0, 0, 0});
    SphereCollider* other = Sphere({0, 0, 0});
    world.AddGlobal(sphere);
    world.AddGlobal(sphere);
    world.RemoveGlobal(sphere);
    entity.Place({28, 0, 5}, {30, 0, 0});
    SphereCollider own(20, ColliderModes::Solid, 1, nullptr, -1, -1);
    entity.GetBody().SetVolume(&own);
    world.Resolve(&entity);
    ExpectNear(entity.Position(), {30, 0, 0});
    EXPECT_FALSE(Engine().IsUnregistered(sphere));

    world.AddGlobal(other);
    world.ClearGlobal();
    world.Resolve(&entity);
    ExpectNear(entity.Position(), {30, 0, 0});
}

TEST_F(CollisionWorldTest, ASecondCellUnderAKeyIsIgnored)
{
    world.AddCell(0, Cell({{0, {Floor()}}}));
    MeshCollider* ceiling = Engine().NewMeshCollider(1, 4, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddUnderside(*ceiling, 0, 80, 0, 500, Responses::Ceiling);
    SubCellMap* second = Cell({{0, {ceiling}}});
    world.AddCell(0, second);
    entity.SetCell(0);
    entity.SetArea(0);
    entity.Place({0, 55, 0}, {0, 50, 0});
    world.Resolve(&entity);
    EXPECT_FLOAT_EQ(entity.GetPosition(1), 60.0f) << "the first cell's floor, not the second's ceiling";
    // The refused map stays the caller's.
    delete (*second)[0];
    delete second;
    // The world did not take this collider over, so it is destroyed here through the facade that
    // made it.
    Engine().Destroy(ceiling);
}

// Five objects are tracked: the ladder, the shared area, two floors and the global. The stage is
// made with plain new and is not counted. The area is filed three times, in two sub-cells and in a
// second cell, and one sub-cell has an empty list.
TEST_F(CollisionWorldTest, DestructionDestroysEachCellColliderOnceAndLeavesTheGlobals)
{
    const std::size_t before = scope.LiveCount();
    auto* stage = new CollisionWorld;
    MeshCollider* shared = Area(0, 1);
    stage->AddCell(0, Cell({{0, {Ladder(1), shared, Floor()}}, {1, {shared, Floor()}}, {2, {}}}));
    stage->AddCell(3, Cell({{0, {shared}}}));
    SphereCollider* global = Sphere({0, 0, 0});
    stage->AddGlobal(global);
    EXPECT_EQ(scope.LiveCount(), before + 5);
    delete stage;
    EXPECT_EQ(scope.LiveCount(), before + 1);
    EXPECT_FALSE(Engine().IsUnregistered(global));
}

// The stage may file one list under several sub-cells, and under sub-cells of other cells.
TEST_F(CollisionWorldTest, DestructionFreesAListFiledUnderSeveralKeysOnce)
{
    const std::size_t before = scope.LiveCount();
    auto* stage = new CollisionWorld;
    auto* shared = new ColliderList{Floor(), Area(0, 1)};
    // One list pointer stands under (0, 0), (0, 1) and (1, 4), so freeing it once per key would
    // free it three times. The live count covers the three colliders, two floors and an area.
    auto* first = new SubCellMap{{0, shared}, {1, shared}, {2, new ColliderList{Floor()}}};
    auto* second = new SubCellMap{{4, shared}};
    stage->AddCell(0, first);
    stage->AddCell(1, second);
    EXPECT_EQ(scope.LiveCount(), before + 3);
    delete stage;
    EXPECT_EQ(scope.LiveCount(), before);
}

// The kind picks the collision test to run. A plain Collider has the kind None, which picks no
// test, and the answer is false.
TEST_F(CollisionWorldTest, ACollideByKindOfNoKnownKindIsNoHit)
{
    Collider bare;
    entity.Place({0, 55, 0}, {0, 50, 0});
    EXPECT_FALSE(world.CollideByKind(&bare, &entity));
    EXPECT_EQ(bare.GetKind(), ColliderKinds::None);
    EXPECT_EQ(bare.GetMode(), ColliderModes::None);
}

}  // namespace
