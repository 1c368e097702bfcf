/*
 * Checks how CollideSphere keeps an entity at a distance from another sphere, and what an area
 * sphere hands over instead. Two volumes are close when their centres are nearer than the sum of
 * the sphere's radius and the entity's own reach; a solid sphere then moves the entity out to
 * exactly that sum, in a direction that depends on height and on climbing. Most tests call
 * CollideSphere directly with one pair, while the first goes through Resolve with both spheres
 * registered as globals. Since only the entity passed in is moved, the order of the calls decides
 * who gives way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/vecmath/VectorMath.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "physics/SphereCollider.h"
#include "tests/physics/PhysicsFixtures.h"

namespace {

const float Origin[3] = {0, 0, 0};

// A fighter-like entity carrying a sphere of radius 20 that its body moves.
struct Fighter {
    explicit Fighter(const Vec3& from, const Vec3& at) : sphere(20, ColliderModes::Solid, 1, from.data(), -1, -1)
    {
        // Attached before Place, so that the body carries the sphere along to the final position.
        entity.GetBody().SetVolume(&sphere);
        entity.Place(from, at);
    }

    // Declared before the entity, so it is destroyed after it and the body's pointer to it stays
    // valid for the entity's whole life.
    SphereCollider sphere;
    ProbeEntity entity;
};

TEST(CollideSphere, TwoFightersThirtyApartEndFortyApart)
{
    Fighter standing({1, 0, 0}, {0, 0, 0});
    Fighter walking({28, 0, 5}, {30, 0, 0});
    CollisionWorld world;
    world.AddGlobal(&standing.sphere);
    world.AddGlobal(&walking.sphere);
    // The offset is taken at the current spot, (30, 0, 0), and stretched to 20 + 20 = 40. The
    // entity is then set there from its previous position, which is why Previous still reads (28,
    // 0, 5).
    world.Resolve(&walking.entity);
    ExpectNear(walking.entity.Position(), {40, 0, 0});
    {
        SCOPED_TRACE("first put back where it stood");
        ExpectNear(walking.entity.Previous(), {28, 0, 5});
    }
    EXPECT_FLOAT_EQ(walking.sphere.GetPosition(0), 40.0f);

    SCOPED_TRACE("at 40 they are no longer close");
    world.Resolve(&standing.entity);
    ExpectNear(standing.entity.Position(), {0, 0, 0});
}

// Above the other's middle, a fighter is pushed out sideways at its own height, whether it
// rises or falls, so it slides off instead of standing on the other's head; nothing lands it.
// Beside the other, it is pushed out along the line between them.
TEST(CollideSphere, AFighterAboveAnotherIsPushedOffSideways)
{
    // The other stands at x = 1. From (4, 30, 0) the sideways offset is +3 along x, stretched to
    // 40, giving 41 with the height kept at 30. Straight above there is no sideways offset, so the
    // entity goes backwards, against its facing. Beside it, the whole offset (29, 4, 0), of length
    // sqrt(857), is stretched to 40.
    const struct {
        const char* what;
        Vec3 from, at;
        float speed;
        Vec3 expected;
    } cases[] = {
        {"falling onto it", {4, 32, 0}, {4, 30, 0}, -0.4f, {41, 30, 0}},
        {"rising past it", {1, 28, 3}, {1, 30, 4}, 0.4f, {1, 30, 40}},
        {"straight above, facing +z", {1, 32, 0}, {1, 30, 0}, -0.4f, {1, 30, -40}},
        {"falling beside it", {32, 6, 0}, {30, 4, 0}, -0.4f, {1 + 29 * 40 / std::sqrt(857.0f), 4 * 40 / std::sqrt(857.0f), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fighter standing({1, 0, 0}, {1, 0, 0});
        Fighter falling(c.from, c.at);
        Motion& vertical = *falling.entity.GetVerticalMotion();
        vertical.SetDirection(0, 1, 0);
        vertical.SetSpeed(c.speed);
        vertical.SetMode(0);
        CollisionWorld world;
        EXPECT_TRUE(world.CollideSphere(&standing.sphere, &falling.entity));
        ExpectNear(falling.entity.Position(), c.expected);
        EXPECT_EQ(falling.entity.lands, 0);
    }
}

TEST(CollideSphere, AClimbingFighterIsPushedOnlyUpOrDown)
{
    // The second pass ends the climb just before the test and expects the same result, so an
    // action that was Climb until now still counts as climbing.
    for (bool heldClimbEnded : {false, true}) {
        Fighter standing({1, 0, 0}, {0, 0, 0});
        Fighter climbing({28, 10, 5}, {30, 10, 0});
        climbing.entity.GetBody().SetAction(Action::Climb);
        if (heldClimbEnded)
            climbing.entity.GetBody().SetAction(Action::None);
        CollisionWorld world;
        EXPECT_TRUE(world.CollideSphere(&standing.sphere, &climbing.entity));
        // The offset (30, 10, 0) has length sqrt(1000), so stretching it to 40 gives a height of
        // about 12.65. Only that height is used; x and z return to the previous position, and the
        // spheres may still overlap afterwards.
        ExpectNear(climbing.entity.Position(), {28, 40 * 10 / std::sqrt(1000.0f), 5});
    }
}

TEST(CollideSphere, ReachComesFromTheEntitysOwnCollider)
{
    const std::int32_t responses[6] = {1, 1, 1, 1, 0, 0};
    BoxCollider box(10, 50, 10, 1, ColliderModes::Solid, 0, Origin, responses, -1, -1);
    // Has no faces, so its reach of 30 cannot come from geometry: it is half the entity's width.
    // The box adds 25, half its side of 50.
    MeshCollider mesh(1, 3, ColliderModes::Solid, 0, nullptr, -1, -1);
    SphereCollider own(20, ColliderModes::Solid, 0, Origin, -1, -1);
    LadderCollider ladder(3, 12, ColliderModes::Solid, 0, nullptr, 0, 0, 0, 1, 0, 0);
    const struct {
        const char* what;
        BodyVolume* volume;
        float reach;  // with the other sphere's radius 20
    } cases[] = {
        {"a sphere", &own, 40}, {"a box", &box, 45}, {"a mesh", &mesh, 50}, {"a ladder", &ladder, 0}, {"none", nullptr, 0},
    };
    SphereCollider other(20, ColliderModes::Solid, 0, Origin, -1, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One unit inside and one outside the reach. For a reach of 0 the first would be -1, so it
        // is raised to 0.5, and neither distance is close.
        for (float distance : {std::max(c.reach - 1, 0.5f), c.reach + 1}) {
            ProbeEntity entity;
            entity.GetBody().SetVolume(c.volume);
            entity.Place({distance, 0, 7}, {distance, 0, 0});
            CollisionWorld world;
            const bool close = distance < c.reach;
            EXPECT_EQ(world.CollideSphere(&other, &entity), close) << distance;
            ExpectNear(entity.Position(), close ? Vec3{c.reach, 0, 0} : Vec3{distance, 0, 0});
        }
    }
}

TEST(CollideSphere, AnAreaSphereHandsOverItsKeysAndTheHeightAboveItsLowestPoint)
{
    // A sub-cell of -1 means the area has none to give, so the entity keeps the 2 set below.
    for (std::int32_t subCell : {5, -1}) {
        SphereCollider area(50, ColliderModes::Area, 0, Origin, 0, subCell);
        SphereCollider own(20, ColliderModes::Solid, 0, Origin, -1, -1);
        ProbeEntity entity;
        entity.GetBody().SetVolume(&own);
        entity.SetArea(2);
        entity.Place({1, 30, 0}, {0, 30, 0});
        CollisionWorld world;
        EXPECT_TRUE(world.CollideSphere(&area, &entity));
        EXPECT_EQ(entity.GetArea(), subCell == -1 ? 2 : 5);
        ASSERT_EQ(entity.drops.size(), 1u);
        // The sphere's lowest point is at -50 and the entity at 30, hence 80. An area sphere does
        // not push, so the position stays as placed.
        EXPECT_FLOAT_EQ(entity.drops[0], 80.0f);
        ExpectNear(entity.Position(), {0, 30, 0});
    }
}

}  // namespace
