/*
 * Checks how CollisionWorld answers mesh faces and ladders, depending on a face's response mode,
 * where the entity stands and how it last moved. A test builds the collider, uses Place to give
 * the entity a previous and a current position, makes the collide call, then reads the position
 * and the callbacks that ProbeEntity recorded. The return value tells only that a face was hit:
 * several cases expect true although the entity is not moved and no callback arrives. gtest builds
 * a fresh LadderTest for each TEST_F, but loops inside one test share its entity, so those that
 * count callbacks create their own body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/CollisionWorld.h"
#include "tests/physics/PhysicsFixtures.h"

namespace {

enum class Shape { Floor, Wall, Ceiling };

// One face of the given shape about the origin: a floor at y = 0 facing up, a wall in the
// plane z = 0 facing +z from y = 0 to 200, a ceiling at y = 40 facing down; 200 wide.
void AddShape(MeshCollider& mesh, Shape shape)
{
    switch (shape) {
    case Shape::Floor:
        AddFloor(mesh, 0, 0, 0, 100, Responses::Floor);
        break;
    case Shape::Wall:
        AddWallFacingPlusZ(mesh, 0, 0, 0, 100, 200, Responses::Wall);
        break;
    case Shape::Ceiling:
        AddUnderside(mesh, 0, 40, 0, 100, Responses::Ceiling);
        break;
    }
}

// Entities of width 60 and height 120: probes reach 36 sideways and 72 up and down.
TEST(CollidePolygon, FloorsWallsAndCeilings)
{
    // Standing height is half the entity's height, so a floor at 0 places it at 60 and a ceiling
    // at 40 places it at 40 - 60 = -20; a wall keeps it half its width, 30, in front. Moving away
    // along the normal cancels the push only while the centre is in front of the wall: from z =
    // -15 to -10 the entity is still brought round to z = 30. The two half-unit rows have a probe
    // passing the plane by just 0.5 (-71.5 + 72), which does not count as a hit.
    const struct {
        const char* what;
        Shape shape;
        Vec3 from, at;
        bool hit;
        Vec3 placed;
        int lands;
    } cases[] = {
        {"falling onto a floor", Shape::Floor, {0, 55, 0}, {0, 50, 0}, true, {0, 60, 0}, 1},
        {"walking on a floor", Shape::Floor, {5, 50, 0}, {0, 50, 0}, true, {0, 60, 0}, 1},
        {"rising through a floor", Shape::Floor, {0, 45, 0}, {0, 50, 0}, true, {0, 50, 0}, 0},
        {"probe end half a unit above", Shape::Floor, {0, -70, 0}, {0, -71.5f, 0}, false, {0, -71.5f, 0}, 0},
        {"probe start half a unit below", Shape::Floor, {0, 72, 0}, {0, 71.5f, 0}, false, {0, 71.5f, 0}, 0},
        {"beside the floor", Shape::Floor, {150, 55, 0}, {150, 50, 0}, false, {150, 50, 0}, 0},
        {"walking into a wall", Shape::Wall, {4, 100, 25}, {4, 100, 20}, true, {4, 100, 30}, 0},
        {"falling beside a wall", Shape::Wall, {4, 110, 20}, {4, 100, 20}, true, {4, 100, 30}, 0},
        {"walking away from a wall", Shape::Wall, {4, 100, 15}, {4, 100, 20}, true, {4, 100, 20}, 0},
        {"moving along a wall, its centre behind it", Shape::Wall, {0, 100, -10}, {4, 100, -10}, true, {4, 100, 30}, 0},
        {"walking away from it from behind", Shape::Wall, {4, 100, -15}, {4, 100, -10}, true, {4, 100, 30}, 0},
        {"out of a wall's reach", Shape::Wall, {4, 100, 45}, {4, 100, 40}, false, {4, 100, 40}, 0},
        {"below a ceiling", Shape::Ceiling, {0, 5, 0}, {0, 0, 0}, true, {0, -20, 0}, 0},
        {"rising to a ceiling", Shape::Ceiling, {0, -5, 0}, {0, 0, 0}, true, {0, -20, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The collider, entity and world are new for each row, so neither a landing nor a position
        // carries over into the next one.
        MeshCollider mesh(1, 4, ColliderModes::Solid, 0, nullptr, 0, 0);
        AddShape(mesh, c.shape);
        ProbeEntity entity;
        entity.Place(c.from, c.at);
        CollisionWorld world;
        EXPECT_EQ(world.CollideMesh(&mesh, &entity), c.hit);
        ExpectNear(entity.Position(), c.placed);
        EXPECT_EQ(entity.lands, c.lands);
    }
}

TEST(CollidePolygon, SkipsFacesTooSmallOrAnsweredNowhereAndLadderResponsesOffALadder)
{
    for (FaceResponse response : {Responses::ClimbFace, Responses::LadderTop, Responses::LadderBottom, 6, -1}) {
        MeshCollider mesh(1, 4, ColliderModes::Solid, 0, nullptr, 0, 0);
        // Same face and same move as the row "falling onto a floor", which is a hit with
        // Responses::Floor; only the response differs here, so the false result must come from it.
        AddFloor(mesh, 0, 0, 0, 100, response);
        ProbeEntity entity;
        entity.Place({0, 55, 0}, {0, 50, 0});
        CollisionWorld world;
        EXPECT_FALSE(world.CollideMesh(&mesh, &entity)) << "response " << response;
        EXPECT_TRUE(entity.climbs.empty() && entity.tops.empty() && entity.bottoms == 0);
    }
    // Two corners span no plane, so even a Floor response gets no answer. The last call passes a
    // null face straight to CollidePolygon, which must return false as well.
    MeshCollider line(1, 2, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddFace(line, {{-100, 0, 0}, {100, 0, 0}}, Responses::Floor);
    ProbeEntity entity;
    entity.Place({0, 55, 0}, {0, 50, 0});
    CollisionWorld world;
    EXPECT_FALSE(world.CollideMesh(&line, &entity));
    EXPECT_FALSE(world.CollidePolygon(&line, nullptr, Responses::Floor, &entity));
}

TEST(CollidePolygon, EveryFaceOfASolidMeshSeesWhereTheFacesBeforeItLeftTheEntity)
{
    // A floor and, above the entity's feet after the lift, a ceiling it is then pushed under.
    MeshCollider mesh(2, 8, ColliderModes::Solid, 0, nullptr, 0, 0);
    // Order matters: faces are added floor first, and the expected result is the ceiling's. The
    // floor lifts the entity from 50 to 60 and lands it, then the ceiling at 100 puts it at 100 -
    // 60 = 40. That is 20 lower than the floor would have it, so the floor is not applied again
    // after the ceiling.
    AddFloor(mesh, 0, 0, 0, 100, Responses::Floor);
    AddUnderside(mesh, 0, 100, 0, 100, Responses::Ceiling);
    ProbeEntity entity;
    entity.Place({0, 55, 0}, {0, 50, 0});
    CollisionWorld world;
    EXPECT_TRUE(world.CollideMesh(&mesh, &entity));
    EXPECT_EQ(entity.lands, 1);
    EXPECT_FLOAT_EQ(entity.GetPosition(1), 40.0f) << "lifted to 60, then put 60 under the ceiling";
}

class LadderTest : public ::testing::Test {
protected:
    // After the collider's own cell and area (0, 2) come the keys handed over at the top (0, 3)
    // and at the bottom (0, 1). The three areas differ so that a test can tell from GetArea which
    // face answered.
    LadderTest() : ladder(3, 12, ColliderModes::Solid, 0, nullptr, 0, 2, 0, 3, 0, 1)
    {
        BuildLadder(ladder);
        // The entity starts with the ladder's own keys, so an area of 3 or 1 later can only have
        // come from the top or the bottom face.
        entity.SetCell(0);
        entity.SetArea(2);
    }

    LadderCollider ladder;
    ProbeEntity entity;
    CollisionWorld world;
};

TEST_F(LadderTest, WalkingIntoTheClimbFaceSnapsToTheCentreLineAndBeginsTheClimb)
{
    // Starts at x = 7, off the centre line, so that the snap in x shows. The height stays at 100;
    // only x and z are corrected, z to half the entity's width in front of the face.
    entity.Place({7, 100, 25}, {7, 100, 20});
    EXPECT_TRUE(world.CollideLadder(&ladder, &entity));
    // The probe meets the face at y = 64, 0.32 of the way up, where the centre line is at x = 3.2.
    ExpectNear(entity.Position(), {3.2f, 100, 30});
    ASSERT_EQ(entity.climbs.size(), 1u);
    ExpectNear(entity.climbs[0], {0, 0, 1});
    // Beginning a climb hands over no keys; that is left to the top and bottom faces.
    EXPECT_EQ(entity.GetArea(), 2);
}

TEST_F(LadderTest, StandingOrWalkingAwayInFrontOfItDoesNotClimb)
{
    // The first move is straight down, the second leads away from the face, so neither has a part
    // going into it.
    for (Vec3 from : {Vec3{7, 110, 20}, Vec3{7, 100, 15}}) {
        entity.Place(from, {7, 100, 20});
        EXPECT_TRUE(world.CollideLadder(&ladder, &entity)) << "the face is hit all the same";
        EXPECT_TRUE(entity.climbs.empty());
        // At z = 20 a wall would push the entity out to 30. The climb face leaves it where it is
        // unless the climb begins.
        ExpectNear(entity.Position(), {7, 100, 20});
    }
}

// A body that leaves along the ladder's foot, slanting towards it as a turn that has not
// quite ended leaves it, stays off the ladder; one that walks in at 45 degrees climbs.
TEST_F(LadderTest, OnlyAMoveMostlyIntoTheClimbFaceBeginsTheClimb)
{
    // Measured from the face's inward direction, -z. Of a move of 5, the part going in is 5 * cos:
    // about 2.9 at 55 degrees, which still climbs although the sideways part is larger (4.1), and
    // about 1.3 at 75 degrees, which does not. The limit lies somewhere between those two.
    const struct {
        float degreesFromStraightIn;
        bool climbs;
    } moves[] = {{75, false}, {89, false}, {45, true}, {55, true}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.degreesFromStraightIn);
        ProbeEntity walker;
        const float radians = m.degreesFromStraightIn * 3.14159265f / 180.0f;
        const Vec3 at = {7, 100, 20};
        walker.Place({at[0] + 5 * std::sin(radians), at[1], at[2] + 5 * std::cos(radians)}, at);
        EXPECT_TRUE(world.CollideLadder(&ladder, &walker)) << "the face is hit either way";
        EXPECT_EQ(walker.climbs.size(), m.climbs ? 1u : 0u);
        if (!m.climbs)
            ExpectNear(walker.Position(), at);
    }
}

TEST_F(LadderTest, TheTopAnswersOnlyAboveItsMidpoint)
{
    // Set by hand so that the clearing can be seen; the entity is below the top's midpoint at y =
    // 200, so nothing sets the flag again during this call.
    entity.SetAtClimbTop(1);
    entity.Place({5, 185, -20}, {5, 190, -20});
    EXPECT_TRUE(world.CollideLadder(&ladder, &entity));
    EXPECT_FALSE(entity.IsAtClimbTop()) << "cleared before every ladder test";
    EXPECT_TRUE(entity.tops.empty());
    EXPECT_EQ(entity.GetArea(), 2);
    ExpectNear(entity.Position(), {5, 190, -20});

    entity.Place({5, 205, -20}, {5, 210, -20});
    EXPECT_TRUE(world.CollideLadder(&ladder, &entity));
    ASSERT_EQ(entity.tops.size(), 1u);
    // The normal handed over is the climb face's, +z, not that of the top face itself, which
    // points up. It tells the entity which way the ladder faces.
    ExpectNear(entity.tops[0], {0, 0, 1});
    EXPECT_EQ(entity.GetCell(), 0);
    EXPECT_EQ(entity.GetArea(), 3);
    EXPECT_FLOAT_EQ(entity.GetPosition(1), 260.0f) << "stood on the top face";
}

// Above the top's midpoint, a body rising (a climber) is stood on the top face; one coming down
// onto it (thrown or jumping) is stood on it and lands.
TEST_F(LadderTest, ABodyComingDownOntoTheTopLandsOnIt)
{
    // Both bodies are placed from 215 to 210, so the change of position cannot explain the
    // difference. What decides the landing is the vertical motion: its direction points up, and a
    // negative speed along it means falling.
    const struct {
        float speed;
        int lands;
    } cases[] = {{0.2f, 0}, {-0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ProbeEntity body;
        Motion& vertical = *body.GetVerticalMotion();
        vertical.SetDirection(0, 1, 0);
        vertical.SetSpeed(c.speed);
        vertical.SetMode(0);
        body.Place({5, 215, -20}, {5, 210, -20});
        EXPECT_TRUE(world.CollideLadder(&ladder, &body));
        EXPECT_EQ(body.tops.size(), 1u);
        EXPECT_FLOAT_EQ(body.GetPosition(1), 260.0f);
        EXPECT_EQ(body.lands, c.lands);
    }
}

TEST_F(LadderTest, AtTheTopWhileMovingDownTheEntityIsNotLifted)
{
    // Here the direction itself points down, as opposed to a negative speed along an upward
    // direction, which still lifts the body in the test before. The keys and the callback come all
    // the same; only the lift to 260 is left out.
    entity.GetVerticalMotion()->SetDirection(0, -1, 0);
    entity.Place({5, 215, -20}, {5, 210, -20});
    EXPECT_TRUE(world.CollideLadder(&ladder, &entity));
    EXPECT_EQ(entity.tops.size(), 1u);
    EXPECT_EQ(entity.GetArea(), 3);
    EXPECT_FLOAT_EQ(entity.GetPosition(1), 210.0f);
}

TEST_F(LadderTest, TheBottomHandsOverTheLowerKeys)
{
    entity.Place({5, 35, 20}, {5, 30, 20});
    EXPECT_TRUE(world.CollideLadder(&ladder, &entity));
    EXPECT_EQ(entity.bottoms, 1);
    EXPECT_EQ(entity.GetCell(), 0);
    EXPECT_EQ(entity.GetArea(), 1);
    // The bottom face reports and hands over its keys but does not act as a floor, which would
    // have lifted the entity to 60.
    ExpectNear(entity.Position(), {5, 30, 20});
}

TEST(LadderCollide, AnIncompleteLadderAnswersNothing)
{
    LadderCollider ladder(2, 12, ColliderModes::Solid, 0, nullptr, 0, 2, 0, 3, 0, 1);
    // The top face is absent. The move is the one that begins a climb on the complete ladder, yet
    // the whole ladder stays silent, its climb face included.
    AddFace(ladder, {{-20, 0, 0}, {20, 0, 0}, {20, 200, 0}, {-20, 200, 0}}, Responses::ClimbFace);
    AddFace(ladder, {{-20, 0, 40}, {20, 0, 40}, {20, 0, 0}, {-20, 0, 0}}, Responses::LadderBottom);
    ProbeEntity entity;
    entity.Place({7, 100, 25}, {7, 100, 20});
    CollisionWorld world;
    EXPECT_FALSE(world.CollideLadder(&ladder, &entity));
    EXPECT_TRUE(entity.climbs.empty());
}

}  // namespace
