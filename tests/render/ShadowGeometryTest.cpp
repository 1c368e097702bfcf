/*
 * Checks the shadow volume arrays built from small meshes whose lit faces and silhouettes can be
 * worked out by hand. Each test makes models in a SceneKit, places them as scene objects and, in
 * most cases, passes them to ShadowVolumes::Build as a map from key to object. Build leaves its
 * results in two places: marks and extruded points on the faces, edges and vertices, and flat
 * float arrays of caps and sides, so the tests compare the two. The last test asks instead whether
 * a mesh is fit to give a closed volume at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "model/Edge.h"
#include "render/ClosedVolume.h"
#include "render/ShadowVolumes.h"
#include "tests/render/SceneFixtures.h"

namespace {

// Counts only marks equal to 1, so any other value a face carries counts as unlit.
int LitCount(const SceneObject* object)
{
    int lit = 0;
    for (int i = 0; i < object->GetFaceCount(); ++i)
        lit += object->GetFace(i)->GetShadowMark() == 1;
    return lit;
}

TEST(ShadowGeometry, ACubeBelowTheLightHasThreeLitSidesAndAHexagonalSilhouette)
{
    SceneKit kit;
    Model* model = kit.NewModel();
    kit.AddBox(model, {-10, 0, -10}, {10, 20, 10}, nullptr);
    SceneObject* cube = kit.Place(model, {0, 0, 0}, 1);
    ShadowVolumes volumes;
    volumes.Build({{1, cube}});

    // The light at (300, 1500, 300) sees the +x, +y and +z sides.
    EXPECT_EQ(volumes.LitFaces().size(), 6u);
    // From the object's position at the origin, the direction to the light is (300, 1500, 300),
    // which has a positive dot product with the normals +x, +y and +z only. Three sides of two
    // triangles each make six.
    EXPECT_EQ(LitCount(cube), 6);
    // Of the cube's twelve edges, six separate a lit side from an unlit one. The diagonals across
    // the sides join two triangles with the same mark, so they are not silhouette.
    ASSERT_EQ(volumes.Silhouette().size(), 6u);
    std::set<const Vertex*> ends;
    for (const Edge* edge : volumes.Silhouette()) {
        const bool firstLit = edge->GetFirstFace()->GetShadowMark() == 1;
        // The mark records which neighbour is lit: 1 for the first face, 0 for the second. The
        // sides and the back cap take their point order from it.
        EXPECT_EQ(edge->GetSilhouetteMark(), firstLit ? 1 : 0);
        EXPECT_NE(edge->GetFirstFace()->GetShadowMark(), edge->GetSecondFace()->GetShadowMark());
        ends.insert(edge->GetVertex(0));
        ends.insert(edge->GetVertex(1));
    }
    // Twelve edge ends over six shared vertices: each extruded once.
    EXPECT_EQ(ends.size(), 6u);
    EXPECT_EQ(volumes.ExtrudedCount(), 6u);
    // Sizes are in floats: nine for a triangle and twelve for a four-cornered side. The back cap
    // is a fan around a point of the first edge, so six edges leave five triangles.
    EXPECT_EQ(volumes.FrontCap().size(), 6u * 9);
    EXPECT_EQ(volumes.Sides().size(), 6u * 12);
    EXPECT_EQ(volumes.BackCap().size(), 5u * 9) << "the first silhouette edge adds no fan triangle";

    // The extruded point is the direction from the light, 100000 long, not moved to the light.
    const Vertex* v = *ends.begin();
    // The set is ordered by address, so this may be any of the six vertices, and the check has to
    // hold for each. For one at (10, 20, -10) the direction is (-290, -1480, -310), about 1539.7
    // long, which puts the extruded y near -96124.
    float d[3] = {v->GetCoord(0) - 300, v->GetCoord(1) - 1500, v->GetCoord(2) - 300};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v->GetExtruded(i), d[i] / length * 100000, 0.5);
    EXPECT_EQ(v->GetExtrudedValid(), 1);

    // The next frame extrudes afresh.
    volumes.Build({{1, cube}});
    // Still six: the first build's valid marks must not suppress the work, and the count must not
    // run on to twelve.
    EXPECT_EQ(volumes.ExtrudedCount(), 6u);
}

TEST(ShadowGeometry, TwoCastersShareOneBackCapFanFromTheFirstSilhouetteEdge)
{
    SceneKit kit;
    Model* left = kit.NewModel();
    kit.AddBox(left, {-10, 0, -10}, {10, 20, 10}, nullptr);
    Model* right = kit.NewModel();
    kit.AddBox(right, {90, 0, -10}, {110, 20, 10}, nullptr);
    // The object for key 2 is placed before the one for key 1, so that placement order and key
    // order disagree and the checks below can tell them apart.
    SceneObject* second = kit.Place(right, {100, 0, 0}, 1);
    SceneObject* first = kit.Place(left, {0, 0, 0}, 1);
    ShadowVolumes volumes;
    volumes.Build({{1, first}, {2, second}});

    // Key order: the first object's six silhouette edges, then the second's.
    const std::vector<Edge*>& silhouette = volumes.Silhouette();
    ASSERT_EQ(silhouette.size(), 12u);
    const auto ownedBy = [](const SceneObject* object, const Edge* edge) {
        for (int i = 0; i < object->GetEdgeCount(); ++i)
            if (object->GetEdge(i) == edge)
                return true;
        return false;
    };
    for (std::size_t i = 0; i < silhouette.size(); ++i)
        EXPECT_TRUE(ownedBy(i < 6 ? first : second, silhouette[i])) << "edge " << i;

    // One fan over both: eleven triangles from the first edge's extruded vertex 0, the
    // second object's first edge among them; each edge's points in the order of its mark.
    const std::vector<float>& cap = volumes.BackCap();
    ASSERT_EQ(cap.size(), 11u * 9);
    const Vertex& apex = *silhouette.front()->GetVertex(0);
    // Here `at` is an offset in floats, not a point number. EXPECT_FLOAT_EQ allows four float
    // steps, which is about 0.03 for coordinates near 100000.
    const auto expectPoint = [&](std::size_t at, const Vertex& v, const char* what, std::size_t triangle) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_FLOAT_EQ(cap[at + static_cast<std::size_t>(axis)], static_cast<float>(v.GetExtruded(axis)))
                << what << " of triangle " << triangle;
    };
    for (std::size_t t = 0; t < 11; ++t) {
        // The first edge only supplies the apex, so triangle t belongs to edge t + 1. Triangle 5
        // starts at float 45 and uses edge 6, the first edge of the second object.
        const Edge& edge = *silhouette[t + 1];
        const bool firstLit = edge.GetSilhouetteMark() == 1;
        expectPoint(t * 9, apex, "apex", t);
        expectPoint(t * 9 + 3, *edge.GetVertex(firstLit ? 1 : 0), "second corner", t);
        expectPoint(t * 9 + 6, *edge.GetVertex(firstLit ? 0 : 1), "third corner", t);
    }
    EXPECT_EQ(volumes.Sides().size(), 12u * 12);
    // The cubes have no vertex in common, so each adds its own six extruded points.
    EXPECT_EQ(volumes.ExtrudedCount(), 12u);
}

TEST(ShadowGeometry, LoneFacesAreSilhouettesExactlyWhenLitAndPerpendicularCountsAsLit)
{
    // With the light direction (0, 1500, 0), the three normals point along +y, -y and +z, giving a
    // positive, a negative and a zero dot product. The last case fixes the boundary: zero counts
    // as lit.
    const struct {
        const char* name;
        Point a, b, c;
        std::size_t lit, silhouettes;
    } cases[] = {
        // Seen from the object's position (300, 0, 300) the light is straight above.
        {"facing up", {0, 0, 0}, {0, 0, 10}, {10, 0, 10}, 1, 3},
        {"facing down", {0, 0, 0}, {10, 0, 10}, {0, 0, 10}, 0, 0},
        {"upright, perpendicular to the light", {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneKit kit;
        Model* model = kit.NewModel();
        // C++ does not fix the order in which these arguments are evaluated, so the model may
        // receive the vertices in any order. The face still gets its corners as a, b, c, and its
        // winding depends on nothing else.
        kit.AddFace(model, kit.AddVertex(model, c.a), kit.AddVertex(model, c.b), kit.AddVertex(model, c.c), nullptr);
        SceneObject* object = kit.Place(model, {300, 0, 300}, 1);
        ShadowVolumes volumes;
        volumes.Build({{3, object}});
        EXPECT_EQ(volumes.LitFaces().size(), c.lit);
        ASSERT_EQ(volumes.Silhouette().size(), c.silhouettes);
        // A lone triangle's edges have no second face to be lit, so the mark can only name the
        // first.
        for (const Edge* edge : volumes.Silhouette())
            EXPECT_EQ(edge->GetSilhouetteMark(), 1);
        // Without a silhouette, front() and the indexing below would read from empty vectors.
        if (c.silhouettes == 0)
            continue;
        // A mark-1 side runs p1, p0, e0, e1.
        const Edge& first = *volumes.Silhouette().front();
        const std::vector<float>& sides = volumes.Sides();
        // Each point takes three floats, so offsets 0, 3, 6 and 9 are the x values of the four
        // corners. The near corners are expected unchanged, hence the exact comparison.
        EXPECT_EQ(sides[0], first.GetVertex(1)->GetCoord(0));
        EXPECT_EQ(sides[3], first.GetVertex(0)->GetCoord(0));
        EXPECT_FLOAT_EQ(sides[6], static_cast<float>(first.GetVertex(0)->GetExtruded(0)));
        EXPECT_FLOAT_EQ(sides[9], static_cast<float>(first.GetVertex(1)->GetExtruded(0)));
        // The back-cap fan starts at the first edge's extruded vertex 0.
        EXPECT_FLOAT_EQ(volumes.BackCap()[0], static_cast<float>(first.GetVertex(0)->GetExtruded(0)));
    }
}

TEST(ShadowGeometry, ObjectsThatCastNoShadowAreNotVisited)
{
    SceneKit kit;
    Model* model = kit.NewModel();
    kit.AddBox(model, {-10, 0, -10}, {10, 20, 10}, nullptr);
    SceneObject* quiet = kit.Place(model, {0, 0, 0}, 0);
    // Seven is neither the lit nor the unlit mark, so finding it afterwards shows that Build wrote
    // nothing to these faces.
    for (int i = 0; i < quiet->GetFaceCount(); ++i)
        quiet->GetFace(i)->SetShadowMark(7);
    ShadowVolumes volumes;
    // The null entry checks that a key without an object is passed over as well.
    volumes.Build({{1, quiet}, {2, nullptr}});
    EXPECT_TRUE(volumes.LitFaces().empty());
    EXPECT_TRUE(volumes.Silhouette().empty());
    EXPECT_TRUE(volumes.FrontCap().empty() && volumes.Sides().empty() && volumes.BackCap().empty());
    for (int i = 0; i < quiet->GetFaceCount(); ++i)
        EXPECT_EQ(quiet->GetFace(i)->GetShadowMark(), 7);
}

TEST(ShadowGeometry, TheLitTestUsesTheObjectsPositionForEveryFace)
{
    // The faces are the same; only the object's position against the light decides.
    SceneKit kit;
    Model* model = kit.NewModel();
    kit.AddFloor(model, -50, -50, 50, 50, 0, nullptr);
    SceneObject* floor = kit.Place(model, {300, 0, 300}, 1);
    ShadowVolumes volumes;
    volumes.Build({{1, floor}});
    EXPECT_EQ(LitCount(floor), 2);
    // Now 500 above the light, the object sees it in direction (0, -500, 0), against the floor's
    // upward normal, so both triangles turn dark.
    floor->SetPosition(300, 2000, 300);
    volumes.Build({{1, floor}});
    EXPECT_EQ(LitCount(floor), 0);
    EXPECT_TRUE(volumes.Silhouette().empty());
}

}  // namespace

namespace {

TEST(ShadowGeometry, TheWindowBoxHoldsEveryProjectedCornerOrHasNoBoundBehindTheEye)
{
    SceneKit kit;
    Model* model = kit.NewModel();
    kit.AddBox(model, {-10, 0, -10}, {10, 20, 10}, nullptr);
    SceneObject* cube = kit.Place(model, {0, 0, 0}, 1);
    ShadowVolumes volumes;
    volumes.Build({{1, cube}});

    // x and y scaled so that the extruded corners (100000 out) land within the window; w = 1.
    const double s = 1e-5;
    const double flat[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
    const std::int32_t viewport[4] = {0, 0, 200, 100};
    std::int32_t box[4] = {};
    // The box is x, y, width and height in window pixels. An x of 0 lands at 100 and an x of
    // -20000 at 80, so this volume covers only about 20 of the 200 columns.
    ASSERT_TRUE(volumes.WindowBox(flat, viewport, box));
    double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
    const auto take = [&](double x, double y) {
        const double wx = (x * s + 1) * 100, wy = (y * s + 1) * 50;
        lowX = std::min(lowX, wx), highX = std::max(highX, wx), lowY = std::min(lowY, wy), highY = std::max(highY, wy);
    };
    // The sides hold both the near and the extruded end of each silhouette edge, so walking them
    // in steps of three floats covers the near and far outline of the volume.
    for (std::size_t i = 0; i < volumes.Sides().size(); i += 3)
        take(volumes.Sides()[i], volumes.Sides()[i + 1]);
    EXPECT_LE(box[0], lowX);
    EXPECT_LE(box[1], lowY);
    EXPECT_GE(box[0] + box[2], highX);
    EXPECT_GE(box[1] + box[3], highY);
    EXPECT_LT(box[2], 200) << "narrower than the window";

    // w = -z: the far corners lie behind an eye looking down -z from the origin, or in front.
    const double perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0};
    // Near corners at z = 10 get w = -10, while the extruded ones, with z around -19000, get a
    // large positive w. Dividing by w of both signs gives no rectangle that encloses the volume,
    // so false is expected.
    EXPECT_FALSE(volumes.WindowBox(perspective, viewport, box)) << "corners on both sides of the eye";
}

}  // namespace

namespace {

TEST(ShadowGeometry, EachCastersShareOfTheArraysFollowsTheOneBefore)
{
    SceneKit kit;
    Model* cubeModel = kit.NewModel();
    kit.AddBox(cubeModel, {-10, 0, -10}, {10, 20, 10}, nullptr);
    Model* faceModel = kit.NewModel();
    kit.AddFloor(faceModel, 80, -10, 120, 10, 0, nullptr);
    Model* darkModel = kit.NewModel();
    kit.AddFace(darkModel, kit.AddVertex(darkModel, {0, 0, 0}), kit.AddVertex(darkModel, {10, 0, 10}),
                kit.AddVertex(darkModel, {0, 0, 10}), nullptr);  // facing down: nothing lit
    SceneObject* cube = kit.Place(cubeModel, {0, 0, 0}, 1);
    SceneObject* floor = kit.Place(faceModel, {100, 0, 0}, 1);
    SceneObject* dark = kit.Place(darkModel, {300, 0, 300}, 1);
    ShadowVolumes volumes;
    // The unlit triangle sits between the two others by key, so a gap or an empty share left for
    // it would shift the floor's numbers below.
    volumes.Build({{1, cube}, {2, dark}, {3, floor}});

    const std::vector<ShadowVolumes::Caster>& casters = volumes.Casters();
    ASSERT_EQ(casters.size(), 2u) << "a caster with nothing lit has no share";
    EXPECT_EQ(casters[0].object, cube);
    EXPECT_EQ(casters[1].object, floor);
    EXPECT_EQ(casters[0].frontFirst, 0u);
    // First and count are in vertices, three per triangle and four per side, while the arrays hold
    // three floats per vertex. The floor's front cap starts at vertex 18, which is float 54, and
    // its six vertices end the array at 72 floats.
    EXPECT_EQ(casters[0].frontCount, 6u * 3);
    EXPECT_EQ(casters[1].frontFirst, 6u * 3);
    EXPECT_EQ(casters[1].frontCount, 2u * 3);
    EXPECT_EQ(casters[0].sideFirst, 0u);
    EXPECT_EQ(casters[0].sideCount, 6u * 4);
    EXPECT_EQ(casters[1].sideFirst, 6u * 4);
    // Both floor triangles are lit, so the diagonal between them is no silhouette and only the
    // four outer edges remain.
    EXPECT_EQ(casters[1].sideCount, 4u * 4) << "the square's border";
    EXPECT_EQ(volumes.FrontCap().size(), (casters[1].frontFirst + casters[1].frontCount) * 3);
    EXPECT_EQ(volumes.Sides().size(), (casters[1].sideFirst + casters[1].sideCount) * 3);
}

TEST(ShadowGeometry, AVolumeClosesOverAClosedOrOpenMeshWoundOneWayOnly)
{
    SceneKit kit;
    Model* cubeModel = kit.NewModel();
    kit.AddBox(cubeModel, {-10, 0, -10}, {10, 20, 10}, nullptr);
    Model* floorModel = kit.NewModel();
    kit.AddFloor(floorModel, 0, 0, 10, 10, 0, nullptr);
    // Place leaves the casting flag at 0 here and no volumes are built, so the answer has to come
    // from the mesh alone.
    EXPECT_TRUE(ShadowVolumeCloses(*kit.Place(cubeModel)));
    EXPECT_TRUE(ShadowVolumeCloses(*kit.Place(floorModel))) << "an open border is silhouette where lit";

    // One triangle of the square wound the other way: their shared side runs the same way in both.
    Model* flipped = kit.NewModel();
    Vertex* a = kit.AddVertex(flipped, {0, 0, 0});
    Vertex* b = kit.AddVertex(flipped, {0, 0, 10});
    Vertex* c = kit.AddVertex(flipped, {10, 0, 10});
    Vertex* d = kit.AddVertex(flipped, {10, 0, 0});
    kit.AddFace(flipped, a, b, c, nullptr);
    // The first triangle runs c to a along the diagonal, and so does this one. Wound a, c, d it
    // would run a to c, as in AddFloor.
    kit.AddFace(flipped, a, d, c, nullptr);
    EXPECT_FALSE(ShadowVolumeCloses(*kit.Place(flipped)));

    // Three triangles on one side: the third takes the side from the second.
    Model* fin = kit.NewModel();
    Vertex* p = kit.AddVertex(fin, {0, 0, 0});
    Vertex* q = kit.AddVertex(fin, {10, 0, 0});
    kit.AddFace(fin, p, q, kit.AddVertex(fin, {0, 10, 0}), nullptr);
    kit.AddFace(fin, q, p, kit.AddVertex(fin, {0, -10, 0}), nullptr);
    // This face also runs q to p, opposite to the first, so direction alone would not give it
    // away. What rules the mesh out is a third face on a side that has room for two.
    kit.AddFace(fin, q, p, kit.AddVertex(fin, {0, 0, 10}), nullptr);
    EXPECT_FALSE(ShadowVolumeCloses(*kit.Place(fin)));
}

}  // namespace
