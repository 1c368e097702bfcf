/*
 * Pins down the geometry that colliders build and keep: how corners become shared vertices and
 * normals, how meshes follow moves and turns, and what box, ladder and sphere add to that. Meshes
 * and ladders are filled face by face and read back through slots and indices, within the
 * capacities given at construction. Corners are given in world space, so a later move shifts them
 * by the difference. The last test makes the colliders through the engine facade and counts the
 * tracked objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/facade/EngineFacade.h"
#include "physics/BoxCollider.h"
#include "physics/LadderCollider.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"
#include "tests/physics/PhysicsFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// An empty slot becomes NaN, which equals nothing, so a comparison with it fails instead of a null
// pointer being read.
Vec3 VertexOf(const MeshCollider& mesh, std::int32_t slot)
{
    const float* v = mesh.GetVertex(slot);
    return v ? Vec3{v[0], v[1], v[2]} : Vec3{NAN, NAN, NAN};
}

Vec3 NormalOf(const ColliderFace& face)
{
    return {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
}

// With three corners the valid positions are 0 to 2, and a read on either side of them gives -1,
// the value for no vertex.
TEST(ColliderFace, CornersFillInOrderAndOutOfRangeReadsAsNone)
{
    ColliderFace face(3);
    face.AddIndex(7);
    face.AddIndex(2);
    face.AddIndex(5);
    face.AddIndex(9);  // no corner left
    EXPECT_EQ(face.GetCount(), 3);
    EXPECT_EQ(face.GetVertexIndex(0), 7);
    EXPECT_EQ(face.GetVertexIndex(2), 5);
    EXPECT_EQ(face.GetVertexIndex(-1), -1);
    EXPECT_EQ(face.GetVertexIndex(3), -1);
}

// The first face takes slots 0 to 3. The second reuses 2 and 1 and adds 4, and the third reuses 3
// and adds 5 and 6, which leaves slot 7 empty.
TEST(MeshCollider, SharedCornersBecomeOneVertexAndALastBitDifferenceTwo)
{
    MeshCollider mesh(3, 8, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddFace(mesh, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, Responses::Floor);
    AddFace(mesh, {{1, 0, 1}, {0, 0, 1}, {0, 5, 1}}, Responses::Wall);
    // The closest float above 1: corners are matched exactly, without a tolerance.
    const float nextToOne = std::nextafter(1.0f, 2.0f);
    AddFace(mesh, {{1, 0, 0}, {nextToOne, 0, 0}, {1, 5, 0}}, Responses::Ceiling);

    const ColliderFace& second = *mesh.GetFace(1);
    EXPECT_EQ(second.GetVertexIndex(0), mesh.GetFace(0)->GetVertexIndex(2)) << "(1, 0, 1) is shared";
    EXPECT_EQ(second.GetVertexIndex(1), mesh.GetFace(0)->GetVertexIndex(1)) << "(0, 0, 1) is shared";
    EXPECT_EQ(second.GetVertexIndex(2), 4);
    const ColliderFace& third = *mesh.GetFace(2);
    EXPECT_EQ(third.GetVertexIndex(0), 3);
    EXPECT_EQ(third.GetVertexIndex(1), 5) << "a coordinate one bit away is a vertex of its own";
    EXPECT_EQ(third.GetVertexIndex(2), 6);
    EXPECT_EQ(mesh.GetVertex(7), nullptr);
    EXPECT_EQ(mesh.GetResponse(1), Responses::Wall);
    EXPECT_EQ(mesh.GetResponse(2), Responses::Ceiling);
}

// For the first face the edges (0, 0, 1) and then (1, 0, 0) have the cross product (0, 1, 0).
// Corners on a line give a zero product, which has no direction, and the normal stays zero.
TEST(MeshCollider, NormalPointsToTheSideFromWhichTheFirstCornersRunCounterClockwise)
{
    MeshCollider mesh(2, 8, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddFace(mesh, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, Responses::Floor);
    AddFace(mesh, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, Responses::Floor);
    ExpectNear(NormalOf(*mesh.GetFace(0)), {0, 1, 0});
    EXPECT_EQ(NormalOf(*mesh.GetFace(1)), (Vec3{0, 0, 0})) << "corners on a line";
}

// The first three corners use up the vertex slots. They are enough for the normal, so the face
// stays, with its fourth index at -1. The second face would find its vertices, but there is no
// face slot for it.
TEST(MeshCollider, RunningOutOfSlotsDropsCornersAndFaces)
{
    MeshCollider mesh(1, 3, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddFace(mesh, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, Responses::Wall);
    const ColliderFace& face = *mesh.GetFace(0);
    EXPECT_EQ(face.GetVertexIndex(3), -1) << "no vertex slot was left for the fourth corner";
    ExpectNear(NormalOf(face), {0, 1, 0});
    AddFace(mesh, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, Responses::Ceiling);
    EXPECT_EQ(mesh.GetFaceCapacity(), 1);
    EXPECT_EQ(mesh.GetResponse(0), Responses::Wall) << "the second face found no slot";
    EXPECT_EQ(mesh.GetFace(1), nullptr);
}

// A move shifts vertices by the difference from the last position: going from 10 to 11 adds 1, so
// x goes from 1 to 2. Moving face by face would shift the shared corner twice.
TEST(MeshCollider, MovesEveryVertexOnceAndIgnoresAnUnchangedPosition)
{
    const float at[3] = {10, 0, 0};
    MeshCollider mesh(2, 6, ColliderModes::Solid, 0, at, 0, 0);
    AddFace(mesh, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, Responses::Floor);
    AddFace(mesh, {{1, 0, 1}, {0, 0, 1}, {0, 2, 1}}, Responses::Wall);
    mesh.SetPosition(10, 0, 0);
    EXPECT_EQ(VertexOf(mesh, 2), (Vec3{1, 0, 1}));
    mesh.SetPosition(11, 0, 0);
    EXPECT_EQ(VertexOf(mesh, 2), (Vec3{2, 0, 1})) << "shared by both faces, moved once";
    EXPECT_EQ(VertexOf(mesh, 3), (Vec3{1, 2, 1}));
    EXPECT_EQ(mesh.GetPosition(0), 11.0f);
}

TEST(MeshCollider, WithoutAPositionStartsAtTheOrigin)
{
    MeshCollider mesh(1, 3, ColliderModes::Solid, 0, nullptr, 0, 0);
    AddFace(mesh, {{5, 0, 0}, {5, 0, 1}, {6, 0, 1}}, Responses::Floor);
    EXPECT_EQ(mesh.GetPivot(0), 0.0f);
    mesh.SetPosition(1, 2, 3);
    EXPECT_EQ(VertexOf(mesh, 0), (Vec3{6, 2, 3}));
}

// Turns are about the current position. After the move to x 20, vertex 1 lies 2 along x from it,
// and 2 times the side (0, 0, -1) gives (20, 0, -2). Vertex 0 lies 5 along z, and 5 times forward
// gives x 25. The fixed mesh still moves but is not turned.
TEST(MeshCollider, OnlyAMovableMeshFollowsTurns)
{
    const float at[3] = {10, 0, 0};
    const float forward[3] = {1, 0, 0}, side[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    for (std::uint8_t movable : {0, 1}) {
        MeshCollider mesh(1, 3, ColliderModes::Solid, movable, at, 0, 0);
        AddFace(mesh, {{10, 0, 5}, {12, 0, 0}, {10, 3, 0}}, Responses::Wall);
        mesh.SetPosition(20, 0, 0);
        mesh.SetOrientation(forward, side, up);
        // The collider's z axis follows forward (+x) and its x axis the side (-z).
        const Vec3 expected = movable ? Vec3{20, 0, -2} : Vec3{22, 0, 0};
        const Vec3 got = VertexOf(mesh, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-5) << "movable " << int(movable) << " axis " << i;
        EXPECT_NEAR(VertexOf(mesh, 0)[0], movable ? 25.0f : 20.0f, 1e-5);
    }
}

// The sizes come in the order x, z, y, so 40, 20, 10 has half extents 20, 5, 10 in x, y, z. Vertex
// 0 is then (100 - 20, 50 + 5, -20 + 10). The outward value reverses the normals and leaves faces
// and corners where they are.
TEST(BoxCollider, CornersAndWindingsForBothOutwardValues)
{
    const float centre[3] = {100, 50, -20};
    const std::int32_t responses[6] = {1, 1, 1, 1, 0, 5};
    const Vec3 outwardNormals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (std::uint8_t outward : {1, 0}) {
        BoxCollider box(40, 20, 10, outward, ColliderModes::Solid, 0, centre, responses, 0, 0);
        EXPECT_EQ(box.GetKind(), ColliderKinds::Box);
        EXPECT_EQ(box.GetSizeZ(), 20.0f);
        EXPECT_EQ(VertexOf(box, 0), (Vec3{80, 55, -10})) << "K1, the first corner of the +z face";
        EXPECT_EQ(box.GetVertex(8), nullptr);
        for (int f = 0; f < 6; ++f) {
            const float sign = outward == 1 ? 1.0f : -1.0f;
            const Vec3 normal = NormalOf(*box.GetFace(f));
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(normal[i], sign * outwardNormals[f][i]) << "outward " << int(outward) << " face " << f;
            EXPECT_EQ(box.GetResponse(f), responses[f]);
            // Every face lies on its side of the box.
            const Vec3 corner = VertexOf(box, box.GetFace(f)->GetVertexIndex(2));
            const float half[3] = {20, 5, 10};
            for (int i = 0; i < 3; ++i) {
                // Checked on the axis the normal runs along, since on the others a corner may be
                // on either side. For face 4 that is y: 50 + 1 * 5 = 55.
                if (outwardNormals[f][i] != 0) {
                    EXPECT_EQ(corner[i], centre[i] + outwardNormals[f][i] * half[i]);
                }
            }
        }
    }
}

// The midpoints belong to the edges that the climb face shares with the top and the bottom face.
TEST(LadderCollider, FindsItsFacesMidpointsAndClimbNormal)
{
    LadderCollider ladder(3, 12, ColliderModes::Solid, 0, nullptr, 0, 2, 0, 3, 0, 1);
    BuildLadder(ladder);
    EXPECT_EQ(ladder.GetKind(), ColliderKinds::Ladder);
    EXPECT_TRUE(ladder.IsComplete());
    EXPECT_EQ(ladder.GetClimbFace(), ladder.GetFace(0));
    EXPECT_EQ(ladder.GetTopFace(), ladder.GetFace(1));
    EXPECT_EQ(ladder.GetBottomFace(), ladder.GetFace(2));
    EXPECT_EQ((Vec3{ladder.GetTopMidpoint(0), ladder.GetTopMidpoint(1), ladder.GetTopMidpoint(2)}), (Vec3{10, 200, 0}));
    EXPECT_EQ((Vec3{ladder.GetBottomMidpoint(0), ladder.GetBottomMidpoint(1), ladder.GetBottomMidpoint(2)}),
              (Vec3{0, 0, 0}));
    ExpectNear({ladder.GetClimbNormal(0), ladder.GetClimbNormal(1), ladder.GetClimbNormal(2)}, {0, 0, 1});
    EXPECT_EQ(ladder.GetUpperSubCell(), 3);
    EXPECT_EQ(ladder.GetLowerSubCell(), 1);
}

TEST(LadderCollider, CachedPointsStayUnlessTheLadderIsMovable)
{
    for (std::uint8_t movable : {0, 1}) {
        LadderCollider ladder(3, 12, ColliderModes::Solid, movable, nullptr, 0, 0, 0, 1, 0, 0);
        BuildLadder(ladder);
        // Read before the move as well, so a midpoint kept from this call has to be brought up to
        // date for the movable ladder: 200 + 50 = 250.
        EXPECT_EQ(ladder.GetTopMidpoint(1), 200.0f);
        ladder.SetPosition(0, 50, 0);
        EXPECT_EQ(ladder.GetTopMidpoint(1), movable ? 250.0f : 200.0f) << "movable " << int(movable);
    }
}

// A ladder needs its top face, and that face must share two corners with the climb face. Without a
// top face its midpoint reads as zero.
TEST(LadderCollider, IsIncompleteWithoutAFaceOrASharedEdge)
{
    LadderCollider noTop(2, 12, ColliderModes::Solid, 0, nullptr, 0, 0, 0, 1, 0, 0);
    AddFace(noTop, {{-20, 0, 0}, {20, 0, 0}, {20, 200, 0}, {-20, 200, 0}}, Responses::ClimbFace);
    AddFace(noTop, {{-20, 0, 40}, {20, 0, 40}, {20, 0, 0}, {-20, 0, 0}}, Responses::LadderBottom);
    EXPECT_FALSE(noTop.IsComplete());
    EXPECT_EQ(noTop.GetTopMidpoint(1), 0.0f);

    LadderCollider apart(3, 12, ColliderModes::Solid, 0, nullptr, 0, 0, 0, 1, 0, 0);
    AddFace(apart, {{-20, 0, 0}, {20, 0, 0}, {20, 200, 0}, {-20, 200, 0}}, Responses::ClimbFace);
    AddFace(apart, {{-20, 200, 0}, {25, 200, 0}, {25, 200, -40}}, Responses::LadderTop);  // one shared corner
    AddFace(apart, {{-20, 0, 40}, {20, 0, 40}, {20, 0, 0}, {-20, 0, 0}}, Responses::LadderBottom);
    EXPECT_FALSE(apart.IsComplete());
}

TEST(SphereCollider, MovesWithItsBodyAndIgnoresTurns)
{
    const float centre[3] = {1, 2, 3};
    SphereCollider sphere(20, ColliderModes::Solid, 1, centre, -1, -1);
    const float axis[3] = {1, 0, 0};
    sphere.SetOrientation(axis, axis, axis);
    EXPECT_EQ(sphere.GetPosition(2), 3.0f);
    sphere.SetPosition(4, 5, 6);
    EXPECT_EQ(sphere.GetPosition(0), 4.0f);
    EXPECT_EQ(sphere.GetRadius(), 20.0f);
    EXPECT_EQ(sphere.GetKind(), ColliderKinds::Sphere);
    EXPECT_EQ(AsCollider(&sphere), &sphere);
}

// Asking for the collision world creates it, so five objects are tracked and not four. The box
// takes its height as the third size, so GetSizeY gives 3.
TEST(PhysicsTypes, TheFacadeMakesEachKindAndDestroysIt)
{
    FactoryScope scope({RegisterPhysicsTypes});
    EngineFacade& engine = *EngineFacade::Instance();
    const float at[3] = {0, 0, 0};
    const std::int32_t responses[6] = {0, 0, 0, 0, 0, 0};
    MeshCollider* mesh = engine.NewMeshCollider(1, 3, 1, 0, nullptr, 0, 4);
    BoxCollider* box = engine.NewBoxCollider(1, 2, 3, 1, 0, 0, at, responses, -1, -1);
    LadderCollider* ladder = engine.NewLadderCollider(3, 12, 0, 0, nullptr, 0, 2, 0, 3, 0, 2);
    SphereCollider* sphere = engine.NewSphereCollider(20, 0, 1, at, -1, -1);
    ASSERT_TRUE(mesh && box && ladder && sphere);
    EXPECT_EQ(mesh->GetMode(), ColliderModes::Area);
    EXPECT_EQ(mesh->GetSubCell(), 4);
    EXPECT_EQ(box->GetSizeY(), 3.0f);
    EXPECT_EQ(ladder->GetUpperSubCell(), 3);
    EXPECT_EQ(sphere->GetRadius(), 20.0f);
    EXPECT_NE(engine.GetCollisionWorld(), nullptr);
    EXPECT_EQ(scope.LiveCount(), 5u);
    engine.Destroy(mesh);
    engine.Destroy(box);
    engine.Destroy(ladder);
    engine.Destroy(sphere);
    EXPECT_EQ(scope.LiveCount(), 1u) << "the world stays cached";
}

}  // namespace
