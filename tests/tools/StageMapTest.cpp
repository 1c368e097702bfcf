#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/Face.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "physics/ColliderFace.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"
#include "tests/support/FactoryScope.h"
#include "tests/tools/StageFiles.h"
#include "tools/resources/ResourceParts.h"
#include "tools/resources/StageLayout.h"
#include "tools/resources/StageMap.h"

namespace {

using V3 = std::array<float, 3>;

struct Triangle {
    V3 a, b, c, normal;
};

V3 Sub(const V3& a, const V3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
V3 Cross(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const V3& a, const V3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// p lies in the triangle's plane (within half a unit) and inside its edges.
bool Covers(const Triangle& t, const V3& p)
{
    if (std::fabs(Dot(Sub(p, t.a), t.normal)) > 0.5f)
        return false;
    const V3 n = Cross(Sub(t.b, t.a), Sub(t.c, t.a));
    return Dot(Cross(Sub(t.b, t.a), Sub(p, t.a)), n) >= 0 && Dot(Cross(Sub(t.c, t.b), Sub(p, t.b)), n) >= 0 &&
           Dot(Cross(Sub(t.a, t.c), Sub(p, t.c)), n) >= 0;
}

class StageMapTest : public ::testing::Test {
protected:
    StageMapTest()
    {
        const std::string path = StageResourceRoot() + "/resource/model/Map1.mdl";
        map = ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
    }
    ~StageMapTest() override { toolkit.ReleaseModel(map); }

    // The map's faces in world coordinates, each with its unit normal.
    std::vector<Triangle> Triangles() const
    {
        std::vector<Triangle> triangles;
        for (auto face = map->FacesBegin(); face != map->FacesEnd(); ++face) {
            Triangle t;
            V3* corners[3] = {&t.a, &t.b, &t.c};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i)
                    (*corners[k])[i] = (*face)->GetVertex(k)->GetCoord(i);
            const V3 n = Cross(Sub(t.b, t.a), Sub(t.c, t.a));
            const float length = std::sqrt(Dot(n, n));
            t.normal = {n[0] / length, n[1] / length, n[2] / length};
            triangles.push_back(t);
        }
        return triangles;
    }

    FactoryScope scope{{RegisterModelTypes, RegisterPhysicsTypes}};
    ModelToolkit toolkit;
    Model* map = nullptr;
};

TEST_F(StageMapTest, EveryFaceIsTexturedWithATextureOfItsOwnName)
{
    ASSERT_GT(map->GetFaceCount(), 0);
    EXPECT_EQ(map->GetPolygonCount(), 0) << "the map is drawn from faces only";
    std::vector<TextureRef> handles;
    for (auto entry = map->TexturesBegin(); entry != map->TexturesEnd(); ++entry) {
        handles.push_back(entry->first);
        EXPECT_EQ(std::string(entry->second->GetName()).rfind("map1_", 0), 0u) << entry->second->GetName();
    }
    for (auto face = map->FacesBegin(); face != map->FacesEnd(); ++face)
        EXPECT_NE(std::find(handles.begin(), handles.end(), (*face)->GetTexture()), handles.end());
}

struct Span {
    float lo = 1e9f, hi = -1e9f;
    void Add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
    bool Overlaps(float from, float to) const { return std::min(hi, to) - std::max(lo, from) > 1; }
    bool Holds(float v) const { return v > lo && v < hi; }
};

// A wall face of a solid piece: the plane x = plane (axis 0) or z = plane (axis 2), its normal
// along the axis toward the fighters' side.
struct CollisionWall {
    int axis;
    float plane, normal;
    Span along, height;
};

std::vector<CollisionWall> WallsOf(const MeshCollider& solid)
{
    std::vector<CollisionWall> walls;
    for (std::int32_t i = 0; i < solid.GetFaceCapacity(); ++i) {
        const ColliderFace& face = *solid.GetFace(i);
        const int axis = std::fabs(face.GetNormal(0)) > 0.99f ? 0 : std::fabs(face.GetNormal(2)) > 0.99f ? 2 : -1;
        CollisionWall wall{axis, 0, 0, {}, {}};
        if (axis >= 0) {
            wall.plane = solid.GetVertex(face.GetVertexIndex(0))[axis];
            wall.normal = face.GetNormal(axis);
            for (std::int32_t k = 0; k < face.GetCount(); ++k) {
                wall.along.Add(solid.GetVertex(face.GetVertexIndex(k))[axis == 0 ? 2 : 0]);
                wall.height.Add(solid.GetVertex(face.GetVertexIndex(k))[1]);
            }
        }
        walls.push_back(wall);
    }
    return walls;
}

// p lies within the clearance beyond a collision wall (below its foot too, where a lower level
// adjoins): nothing is drawn there.
bool InAClearance(const std::vector<CollisionWall>& walls, const V3& p)
{
    for (const CollisionWall& w : walls) {
        if (w.axis < 0)
            continue;
        const float behind = (w.plane - p[w.axis]) * w.normal;
        if (behind > 0.5f && behind < StageLayout::WallClearance - 0.5f &&
            w.along.Holds(p[w.axis == 0 ? 2 : 0]) && p[1] > w.height.lo - StageLayout::WallClearance &&
            p[1] < w.height.hi)
            return true;
    }
    return false;
}

// L4's front over L3 and the cage round sp03_l's top are walled but drawn open: a kerb the
// clearance beyond them would stand over L3's walk, into which fighters thrown up there reach.
bool UndrawnOnPurpose(const V3& p)
{
    using namespace StageLayout;
    return std::fabs(p[1] - Floor4 - 20) < 0.5f && p[2] > Level4West.z1 - 0.5f && p[2] < Level3.z1 &&
           p[0] > Level4West.x0 && p[0] < Level4West.x1;
}

// Where a solid piece has a floor or a wall, the map shows a face in the same plane, facing the
// same way or the other (walls are drawn as blocks), over the middle of a floor and the middle
// of a wall's foot, or the wall's clearance beyond it; a wall whose clearance lies within that
// of another (the side of a nook in a back wall, say) may show nothing there.
TEST_F(StageMapTest, TheVisibleMeshShowsEveryFloorAndWallOfTheSolids)
{
    const std::vector<Triangle> triangles = Triangles();
    std::vector<CollisionWall> walls;
    for (const StagePieceRow& row : StagePieceRows()) {
        if (row.mode != 0 || row.ladder || row.subCell == 5)
            continue;
        MeshCollider* solid = toolkit.LoadMeshCollider(StagePiecePath(row.name).c_str(), 0, 0, nullptr, 0, row.subCell);
        const std::vector<CollisionWall> own = WallsOf(*solid);
        walls.insert(walls.end(), own.begin(), own.end());
        EngineFacade::Instance()->Destroy(solid);
    }
    for (const StagePieceRow& row : StagePieceRows()) {
        if (row.mode != 0 || row.ladder || row.subCell == 5)
            continue;
        SCOPED_TRACE(row.name);
        MeshCollider* solid = toolkit.LoadMeshCollider(StagePiecePath(row.name).c_str(), 0, 0, nullptr, 0, row.subCell);
        for (std::int32_t i = 0; i < solid->GetFaceCapacity(); ++i) {
            const ColliderFace& face = *solid->GetFace(i);
            V3 middle{0, 0, 0};
            for (std::int32_t k = 0; k < face.GetCount(); ++k)
                for (int c = 0; c < 3; ++c)
                    middle[c] += solid->GetVertex(face.GetVertexIndex(k))[c] / static_cast<float>(face.GetCount());
            const V3 normal = {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
            if (std::fabs(normal[1]) < 0.5f) {
                // A wall's foot: railings leave gaps above their parapet. The ground's walls
                // reach below the ground, which hides that part.
                float lowest = 1e9f;
                for (std::int32_t k = 0; k < face.GetCount(); ++k)
                    lowest = std::min(lowest, solid->GetVertex(face.GetVertexIndex(k))[1]);
                middle[1] = std::max(lowest, 0.0f) + 20;
            }
            // Walls are drawn up to the clearance beyond their collision plane.
            const float beyond = std::fabs(normal[1]) < 0.5f ? StageLayout::WallClearance : 0.0f;
            bool shown = false;
            for (const float d : {0.0f, beyond}) {
                const V3 at = {middle[0] - normal[0] * d, middle[1], middle[2] - normal[2] * d};
                for (const Triangle& t : triangles)
                    shown = shown || (std::fabs(Dot(t.normal, normal)) > 0.99f && Covers(t, at));
            }
            if (beyond > 0 && !shown) {
                const V3 at = {middle[0] - normal[0] * beyond, middle[1], middle[2] - normal[2] * beyond};
                shown = InAClearance(walls, at) || UndrawnOnPurpose(middle);
            }
            EXPECT_TRUE(shown) << "face " << i << " at (" << middle[0] << ", " << middle[1] << ", " << middle[2] << ")";
        }
        EngineFacade::Instance()->Destroy(solid);
    }
}

// Every face the fighters stand before stands the clearance beyond any collision wall facing the
// same way behind it (over the same stretch and heights): a pose lying against a collision wall
// reaches past it by less than that.
TEST_F(StageMapTest, EveryDrawnWallStandsTheClearanceBeyondTheCollisionWallBeforeIt)
{
    const std::vector<DrawnWallFace> drawn = StageDrawnWalls();
    for (const StagePieceRow& row : StagePieceRows()) {
        if (row.mode != 0 || row.ladder || row.subCell == 5)
            continue;
        MeshCollider* solid = toolkit.LoadMeshCollider(StagePiecePath(row.name).c_str(), 0, 0, nullptr, 0, row.subCell);
        for (const CollisionWall& c : WallsOf(*solid)) {
            for (const DrawnWallFace& w : drawn) {
                const float gap = (w.at - c.plane) * w.outward;
                if (w.axis != c.axis || c.normal * w.outward > 0 || gap < -0.5f || !c.along.Overlaps(w.from, w.to) ||
                    !c.height.Overlaps(w.bottom, w.top))
                    continue;
                EXPECT_GE(gap, StageLayout::WallClearance - 0.5f)
                    << row.name << ": the drawn face at " << (w.axis == 0 ? "x " : "z ") << w.at << " over " << w.from
                    << ".." << w.to << ", y " << w.bottom << ".." << w.top << " stands " << gap
                    << " beyond the collision wall at " << c.plane;
            }
        }
        EngineFacade::Instance()->Destroy(solid);
    }
}

// How far along the ray (unit direction) the first map triangle lies; a large value for none.
float FirstHit(const std::vector<Triangle>& triangles, const V3& from, const V3& direction)
{
    float nearest = 1e9f;
    for (const Triangle& t : triangles) {
        const V3 e1 = Sub(t.b, t.a), e2 = Sub(t.c, t.a);
        const V3 p = Cross(direction, e2);
        const float det = Dot(e1, p);
        if (std::fabs(det) < 1e-6f)
            continue;
        const V3 s = Sub(from, t.a);
        const float u = Dot(s, p) / det;
        const V3 q = Cross(s, e1);
        const float v = Dot(direction, q) / det;
        const float d = Dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && d > 0)
            nearest = std::min(nearest, d);
    }
    return nearest;
}

V3 Towards(const V3& from, const V3& to)
{
    const V3 d = Sub(to, from);
    const float length = std::sqrt(Dot(d, d));
    return {d[0] / length, d[1] / length, d[2] / length};
}

float Distance(const V3& a, const V3& b)
{
    const V3 d = Sub(a, b);
    return std::sqrt(Dot(d, d));
}

// The eyes that look at the map from outside the fight see what they look at: nothing of the map
// stands between the title fly-over's eye and 300 units ahead along its fixed view, nor between
// the ending's eyes and the player or the monster they frame.
TEST_F(StageMapTest, TheScriptedCamerasSeeWhatTheyLookAt)
{
    const std::vector<Triangle> triangles = Triangles();
    const V3 titleView = Towards({0, 0, 0}, {0, -300, -500});
    for (int i = 0; i <= 40; ++i) {
        const float f = static_cast<float>(i) / 40.0f;
        const V3 firstLeg = {2800 - 500 * f, 1600, 0};
        const V3 secondLeg = {2300 - 1300 * f, 1600 - 1100 * f, 500 * f};
        for (const V3& eye : {firstLeg, secondLeg})
            EXPECT_GT(FirstHit(triangles, eye, titleView), 300.0f)
                << "title eye at (" << eye[0] << ", " << eye[1] << ", " << eye[2] << ")";
    }
    // The player ends the last fight on L4 past x 2800; the pan starts 500 in front of it.
    for (const V3& player : {V3{2850, 1360, -400}, V3{2950, 1360, -700}, V3{3200, 1360, -300}, V3{3500, 1360, 100}}) {
        const V3 eye = {player[0], player[1], player[2] + 500};
        EXPECT_GT(FirstHit(triangles, eye, Towards(eye, player)), 500.0f) << "the pan's eye for x " << player[0];
    }
    // The monster at (3450, 1366, -500): the close-up and the orbit about it, 120 degrees about
    // (0, 1, -0.5) from (-450, 20, -300).
    const V3 monster = {3450, 1366, -500};
    const V3 closeUp = {3450, 1416, -400};
    EXPECT_GT(FirstHit(triangles, closeUp, Towards(closeUp, monster)), Distance(closeUp, monster));
    const float axisLength = std::sqrt(1.25f);
    const V3 axis = {0, 1 / axisLength, -0.5f / axisLength};
    const V3 start = {-450, 20, -300};
    for (int i = 0; i <= 24; ++i) {
        const float angle = 120.0f * static_cast<float>(i) / 24.0f * 3.14159265f / 180.0f;
        const V3 c = Cross(axis, start);
        const float along = Dot(axis, start) * (1 - std::cos(angle));
        V3 eye;
        for (int k = 0; k < 3; ++k)
            eye[k] = monster[k] + start[k] * std::cos(angle) + c[k] * std::sin(angle) + axis[k] * along;
        EXPECT_GT(FirstHit(triangles, eye, Towards(eye, monster)), Distance(eye, monster))
            << "orbit eye at (" << eye[0] << ", " << eye[1] << ", " << eye[2] << ")";
    }
}

// The ending's pan: wherever on L4 the last fight leaves the player, the eye 500 in front of it
// glides along +x to x 3250 through open air: no face of the map on its way, none above it.
TEST_F(StageMapTest, TheEndingsPanCrossesNoDrawnWall)
{
    const std::vector<Triangle> triangles = Triangles();
    constexpr float PanEndX = 3250;
    for (float x = 2180; x <= 2990; x += 90) {
        for (float z = -880; z <= -370; z += 85) {
            const V3 eye = {x, 1360, z + 500};
            SCOPED_TRACE("pan from (" + std::to_string(eye[0]) + ", " + std::to_string(eye[2]) + ")");
            EXPECT_GT(FirstHit(triangles, eye, {1, 0, 0}), PanEndX - x);
            EXPECT_GT(FirstHit(triangles, eye, {0, 1, 0}), 1e8f) << "the eye is under or inside a block";
        }
    }
}

std::vector<char> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two runs write the same bytes.
TEST(StageFiles, TheStageIsWrittenTheSameEveryRun)
{
    const auto base = std::filesystem::temp_directory_path() / ("brawler-stage-" + std::to_string(getpid()));
    WriteStage(base / "a");
    WriteStage(base / "b");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const auto relative = std::filesystem::relative(entry.path(), base / "a");
        EXPECT_EQ(Bytes(entry.path()), Bytes(base / "b" / relative)) << relative;
    }
    EXPECT_EQ(files, 24) << "23 pieces and the map";
    std::filesystem::remove_all(base);
}

}  // namespace
