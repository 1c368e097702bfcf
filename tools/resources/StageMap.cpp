#include "tools/resources/StageMap.h"

#include <algorithm>

#include "tools/resources/StageMapBuilder.h"

using namespace StageLayout;
using Side = StageMapBuilder::Side;

namespace {

constexpr float Thick = 20;  // walls stand outside the walkable side of their plane
constexpr float RockTile = 200, FloorTile = 100, WallTile = 80, GrassTile = 400;

// Where the drawn walls of L1's west side and back and the plateau's outer sides stand clear of
// their collision walls, the levels' rock reaches out to them.
constexpr Rect DrawnLevel1{Level1.x0 - WallClearance, Level1.x1, DrawnCliffZ, Level1.z1};
constexpr Rect DrawnLevel4West{Level4West.x0 - WallClearance, Level4West.x1, Level4West.z0 - WallClearance,
                               Level4West.z1};
constexpr Rect DrawnLevel4East{Level4East.x0, Level4East.x1 + WallClearance, Level4East.z0 - WallClearance,
                               Level4East.z1 + WallClearance};
// In front of the plateau's back (z -350 on) the east wing's rock stands back by the clearance
// from L2's and L3's east walls, under an overhang of the wing's floor that reaches as far
// out over their east ends.
constexpr float DrawnEastX = Level4East.x0 + WallClearance;
constexpr Rect WingOverhang{Level4East.x0 - WallClearance, DrawnEastX, Level4West.z1, DrawnLevel4East.z1};
// L3's floor is a shelf over the back of L1 and L2, and the east wing's an overhang over the
// east ends of the levels below. Over the back of L3 the plateau's floor reaches out as a lip
// with no thickness: a body thrown up there, or climbing sp03_l, meets no face.
constexpr float ShelfBottom = Floor3 - 50, OverhangBottom = Floor4 - 20;
// L1's and L2's front kerbs stand out by the clearance over the ground's back, on shelves of
// their floors.
constexpr float DrawnFrontZ = Level1.z1 + WallClearance;
constexpr float FrontShelfDepth = 20;
// The ladders' cages: their fronts and their sides stand out by the clearance (the second's
// east side is the east wing's rock).
constexpr float Top00 = Ladder00.z + LadderDepth, CageFront00 = Top00 + WallClearance;
constexpr float CageWest00 = Ladder00.x0 - WallClearance, CageEast00 = Ladder00.x1 + WallClearance;
constexpr float Top02 = Ladder02.z + LadderDepth, CageFront02 = Top02 + WallClearance;
constexpr float CageWest02 = Ladder02.x0 - WallClearance;
// Over L3's east end and the second cage the wing's overhang stops at the wing's own edge:
// bodies thrown up there rise past the height of its floor.
constexpr float OverL3Z0 = Level4West.z1, OverL3Z1 = CageFront02 + Thick;

// Which side of a wall the fighters stand on.
enum class Inner { PlusX, MinusX, PlusZ, MinusZ };

// The mesh being built and the wall faces the fighters stand before.
struct Map {
    StageMapBuilder mesh;
    std::vector<DrawnWallFace> walls;

    // The face of `plan` toward the walkable side, from `bottom` to `top`.
    void Record(const Rect& plan, float bottom, float top, Inner inner)
    {
        switch (inner) {
        case Inner::PlusX: walls.push_back({0, plan.x1, -1, plan.z0, plan.z1, bottom, top}); break;
        case Inner::MinusX: walls.push_back({0, plan.x0, 1, plan.z0, plan.z1, bottom, top}); break;
        case Inner::PlusZ: walls.push_back({2, plan.z1, -1, plan.x0, plan.x1, bottom, top}); break;
        case Inner::MinusZ: walls.push_back({2, plan.z0, 1, plan.x0, plan.x1, bottom, top}); break;
        }
    }
};

// A wall's block: the plan of the wall plane's outer side, floor to floor + height.
void WallBlock(Map& m, const Rect& plan, float floor, float height, Inner inner)
{
    m.mesh.Block(plan, floor, floor + height, MapTexture::Wall, MapTexture::Wall, WallTile);
    m.Record(plan, floor, floor + height, inner);
}

// A wall the follow camera looks over: drawn as a kerb, so that nothing stands between the
// camera and a fighter behind it.
void Kerb(Map& m, const Rect& plan, float floor, Inner inner)
{
    WallBlock(m, plan, floor, KerbHeight, inner);
}

// A wall behind the fighters as the cameras see them: a low parapet, posts and a top rail to
// the wall's full height.
void Railing(Map& m, const Rect& plan, float floor, float height, Inner inner)
{
    constexpr float Parapet = 40, Rail = 10, Post = 12, Spacing = 110;
    StageMapBuilder& b = m.mesh;
    b.Block(plan, floor, floor + Parapet, MapTexture::Wall, MapTexture::Wall, WallTile);
    b.Block(plan, floor + height - Rail, floor + height, MapTexture::Wall, MapTexture::Wall, WallTile,
            StageMapBuilder::AllButBottom | Side::Bottom);
    const bool alongX = plan.x1 - plan.x0 >= plan.z1 - plan.z0;
    const float from = alongX ? plan.x0 : plan.z0, to = alongX ? plan.x1 : plan.z1;
    const int gaps = std::max(1, static_cast<int>((to - from) / Spacing));
    for (int i = 0; i <= gaps; ++i) {
        const float at = from + (to - from - Post) * static_cast<float>(i) / static_cast<float>(gaps);
        const Rect post = alongX ? Rect{at, at + Post, plan.z0, plan.z1} : Rect{plan.x0, plan.x1, at, at + Post};
        b.Block(post, floor + Parapet, floor + height - Rail, MapTexture::Wall, MapTexture::Wall, WallTile);
    }
    // Only the parapet and the rail are solid across the wall's length.
    m.Record(plan, floor, floor + Parapet, inner);
    m.Record(plan, floor + height - Rail, floor + height, inner);
}

void LadderBoard(StageMapBuilder& m, const StageLayout::Ladder& l)
{
    // A board just in front of the climb face, one texture width across (each ladder starts at a
    // multiple of its width, so the rails fall on its edges).
    const float z = l.z + 1;
    const float tile = l.x1 - l.x0;
    m.Quad({l.x0, l.bottom, z}, {l.x1, l.bottom, z}, {l.x1, l.top, z}, {l.x0, l.top, z}, {0, 0, 1},
           MapTexture::Ladder, tile);
}

// Around L0, drawn last: the depth test then rejects the ground wherever a block stands.
void GroundAround(StageMapBuilder& m)
{
    constexpr float X0 = -4000, X1 = 8000, Z0 = -6000, Z1 = 3000;
    const Rect& g = Ground0;
    m.Ground({X0, g.x0, Z0, Z1}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({DrawnEastX, X1, Z0, Z1}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({g.x1, DrawnEastX, Z0, g.z0}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({g.x1, DrawnEastX, DrawnLevel4East.z1, Z1}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({g.x0, Alcove.x0, Z0, g.z0}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({Alcove.x0, Alcove.x1, Z0, Alcove.z0}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({Alcove.x1, g.x1, Z0, g.z0}, Floor0, MapTexture::Grass, GrassTile);
    m.Ground({g.x0, g.x1, g.z1, Z1}, Floor0, MapTexture::Grass, GrassTile);
}

void GroundWalls(Map& m)
{
    const Rect& g = Ground0;
    Kerb(m, {g.x0 - Thick, g.x1 + Thick, g.z1, g.z1 + Thick}, Floor0, Inner::MinusZ);
    Kerb(m, {g.x0 - Thick, g.x0, g.z0 - Thick, g.z1}, Floor0, Inner::PlusX);
    // East of the ground stands the plateau's east wing, up to its front.
    WallBlock(m, {g.x1, g.x1 + Thick, DrawnLevel4East.z1, g.z1}, Floor0, GroundWallHeight, Inner::MinusX);
    // Behind the ground the wall is the cliff of L1 and L2 from x 2100 on.
    WallBlock(m, {g.x0 - Thick, DrawnLevel1.x0, g.z0 - Thick, g.z0}, Floor0, GroundWallHeight, Inner::PlusZ);
    // The nook before sp00_l has no kerbs at its sides: they would stand in the clearance before
    // the back wall beside the nook, where a body lying against it reaches.
}

// Scenery beyond the walkable stage for the cameras that look over it: a ridge behind the
// ground, boulders between, and mountains behind the plateau. No eye stands beyond them, so
// their far sides are left out.
void Scenery(StageMapBuilder& m)
{
    constexpr unsigned Near = Side::Top | Side::PlusZ | Side::PlusX | Side::MinusX;
    m.Block({-1500, 2050, -2500, -600}, Floor0, 400, MapTexture::Grass, MapTexture::Rock, RockTile,
            Side::Top | Side::PlusZ | Side::PlusX);
    m.Block({1200, 5200, -2600, -1250}, Floor0, 1100, MapTexture::Grass, MapTexture::Rock, RockTile, Near);
    m.Block({1800, 4600, -5200, -3600}, Floor0, 1700, MapTexture::Grass, MapTexture::Rock, RockTile, Near);
    m.Block({3800, 6000, -1250, 1200}, Floor0, 700, MapTexture::Grass, MapTexture::Rock, RockTile,
            Side::Top | Side::PlusZ | Side::MinusX);
    const Rect boulders[] = {{250, 420, -260, -120}, {820, 940, -330, -230}, {1380, 1560, -220, -90},
                             {1800, 1900, -360, -280}, {-700, -550, 150, 320}};
    const float heights[] = {140, 90, 170, 110, 120};
    for (int i = 0; i < 5; ++i)
        m.Block(boulders[i], Floor0, heights[i], MapTexture::Rock, MapTexture::Rock, RockTile);
}

constexpr unsigned Front = Side::Top | Side::PlusZ | Side::MinusX;

// L1's and L2's floors reach out over the ground's back to their front kerbs, and east of the
// opening at sp00_l's top into the cage's clearance (at L1's floor); before the opening and west
// of it the cage stands over the drop, where a floor would hide the climber from the follow
// camera.
void FrontShelves(StageMapBuilder& b)
{
    const float kerbFront = DrawnFrontZ + Thick;
    const float depth = FrontShelfDepth;
    const unsigned sides = Front | Side::Bottom;
    const Rect level1[] = {
        {DrawnLevel1.x0, CageWest00, Level1.z1, kerbFront},
        {Ladder00.x1, CageEast00 + Thick, Level1.z1, kerbFront},
    };
    for (const Rect& piece : level1)
        b.Block(piece, Floor1 - depth, Floor1, MapTexture::Paving, MapTexture::Rock, RockTile, sides);
    b.Block({CageEast00 + Thick, DrawnEastX, Level2.z1, kerbFront}, Floor2 - depth, Floor2, MapTexture::Paving,
            MapTexture::Rock, RockTile, sides);
}

// The rock under L3: its back strip, before the plateau's face, and the shelf over L1 and L2
// out to its front kerb, round the opening at sp02_l's top.
void GalleryRock(StageMapBuilder& b)
{
    const Rect& g = DrawnLevel3;
    const float shelfFront = g.z1 + Thick;
    b.Block({g.x0, DrawnEastX, g.z0, DrawnCliffZ}, Floor0, Floor3, MapTexture::Paving, MapTexture::Rock, RockTile, Front);
    // Before the opening and west of it the cage's clearance is open over the drop: a floor there
    // would hide the climber from the follow camera. East of it the shelf fills the clearance.
    const Rect shelf[] = {
        {g.x0, CageWest02, DrawnCliffZ, shelfFront},
        {CageWest02, Ladder02.x0, DrawnCliffZ, Level3.z1},
        {Ladder02.x0, Ladder02.x1, DrawnCliffZ, Ladder02.z},
        {Ladder02.x1, DrawnEastX, DrawnCliffZ, CageFront02 + Thick},
    };
    for (const Rect& piece : shelf)
        b.Block(piece, ShelfBottom, Floor3, MapTexture::Paving, MapTexture::Rock, RockTile, Front | Side::Bottom);
}

// The plateau and its east wing; before L3 the plateau's face stands back under its floor.
void PlateauRock(StageMapBuilder& b)
{
    const Rect& w = DrawnLevel4West;
    const Rect& e = DrawnLevel4East;
    const float face = DrawnLevel3.z0;
    b.Block({w.x0, DrawnEastX, w.z0, face}, Floor0, Floor4, MapTexture::Paving, MapTexture::Rock, RockTile, Front);
    b.Block({DrawnEastX, e.x1, e.z0, e.z1}, Floor0, Floor4, MapTexture::Paving, MapTexture::Rock, RockTile,
            Front | Side::PlusX);
    b.Ground({w.x0, WingOverhang.x0, face, w.z1}, Floor4, MapTexture::Paving, RockTile);
    const Rect overhang[] = {
        {WingOverhang.x0, DrawnEastX, face, OverL3Z0},
        {Level4East.x0, DrawnEastX, OverL3Z0, OverL3Z1},
        {WingOverhang.x0, DrawnEastX, OverL3Z1, e.z1},
    };
    for (const Rect& piece : overhang)
        b.Block(piece, OverhangBottom, Floor4, MapTexture::Paving, MapTexture::Rock, RockTile, Front | Side::Bottom);
}

// The rock behind the ground: L1 and L2 on their blocks, the back of L3 and the plateau. Faces
// buried in a neighbouring block, and the backs no eye looks at, are left out. The faces that
// fighters stand before count as walls.
void Cliffs(Map& m)
{
    StageMapBuilder& b = m.mesh;
    // Behind sp00_l the cliff under L1 and L2 stands back in an alcove as deep as the clearance,
    // roofed by the levels' floors: the climbers and the bodies in the ground's nook keep their
    // limbs clear of it.
    const float ax0 = Alcove.x0, ax1 = Alcove.x1, back = Alcove.z0;
    const float roof = Floor1 - 20;
    b.Ground(Alcove, Floor0, MapTexture::Paving, FloorTile);
    b.Block({DrawnLevel1.x0, ax0, DrawnCliffZ, Level1.z1}, Floor0, Floor1, MapTexture::Paving, MapTexture::Rock,
            RockTile, Front | Side::PlusX);
    b.Block({ax0, Level1.x1, DrawnCliffZ, back}, Floor0, Floor1, MapTexture::Paving, MapTexture::Rock, RockTile,
            Front | Side::PlusX);
    b.Block({ax0, Level1.x1, back, Level1.z1}, roof, Floor1, MapTexture::Paving, MapTexture::Rock, RockTile,
            Side::Top | Side::PlusZ | Side::Bottom);
    b.Block({Level2.x0, ax1, DrawnCliffZ, back}, Floor0, Floor2, MapTexture::Paving, MapTexture::Rock, RockTile, Front);
    b.Block({Level2.x0, ax1, back, Level2.z1}, roof, Floor2, MapTexture::Paving, MapTexture::Rock, RockTile,
            Front | Side::Bottom);
    b.Block({ax1, DrawnEastX, DrawnCliffZ, Level2.z1}, Floor0, Floor2, MapTexture::Paving, MapTexture::Rock, RockTile,
            Front);
    FrontShelves(b);
    GalleryRock(b);
    PlateauRock(b);
    // The ground's floor runs on under the overhang to the wing's rock.
    b.Ground({Ground0.x1, DrawnEastX, Ground0.z0, DrawnLevel4East.z1}, Floor0, MapTexture::Paving, FloorTile);
    m.Record({DrawnLevel1.x0, ax0, Level1.z0, Level1.z1}, Floor0, Floor1, Inner::PlusZ);
    m.Record({ax1, DrawnEastX, Level2.z0, Level2.z1}, Floor0, Floor2, Inner::PlusZ);
    m.Record({ax0, ax1, Level1.z0, back}, Floor0, roof, Inner::PlusZ);
    m.Record({Level1.x0, ax0, back, Level1.z1}, Floor0, roof, Inner::PlusX);
    m.Record({ax1, Level2.x1, back, Level2.z1}, Floor0, roof, Inner::MinusX);
    const Rect& g3 = DrawnLevel3;
    m.Record({g3.x0, DrawnEastX, g3.z0, DrawnCliffZ}, Floor1, ShelfBottom, Inner::PlusZ);
    m.Record({g3.x0, WingOverhang.x0, Level4West.z0, g3.z0}, Floor3, Floor4, Inner::PlusZ);
    m.Record({WingOverhang.x0, DrawnEastX, Level4West.z0, g3.z0}, Floor3, OverhangBottom, Inner::PlusZ);
    m.Record({DrawnEastX, DrawnLevel4East.x1, g3.z0, DrawnLevel4East.z1}, Floor0, OverhangBottom, Inner::MinusX);
}

// The cage round sp00_l's top, over the ground's nook: its east side and its front out by the
// clearance, the side from L1's and L2's front kerbs (nothing stands in the clearance before a
// collision wall, where a body lying against it reaches). Before the opening they stand over the
// drop: a floor there would hide the climber from the follow camera, and so would a kerb on its
// west side or before the west of the opening. The east side, between the cage and L2, rises to
// L2's kerb.
void Cage00(Map& m)
{
    WallBlock(m, {CageEast00, CageEast00 + Thick, DrawnFrontZ, CageFront00 + Thick}, Floor1,
              Floor2 + KerbHeight - Floor1, Inner::MinusX);
    Kerb(m, {Ladder00.x0, CageEast00, CageFront00, CageFront00 + Thick}, Floor1, Inner::MinusZ);
}

void UpperWalls(Map& m)
{
    const float h = UpperWallHeight;
    // L1: west, the bit of its back that has no rock behind it, the front either side of
    // sp00_l and the cage round its top.
    const Rect& d1 = DrawnLevel1;
    Kerb(m, {d1.x0 - Thick, d1.x0, d1.z0 - Thick, DrawnFrontZ + Thick}, Floor1, Inner::PlusX);
    WallBlock(m, {d1.x0, DrawnLevel3.x0, d1.z0 - Thick, d1.z0}, Floor1, h, Inner::PlusZ);
    Kerb(m, {d1.x0, CageWest00, DrawnFrontZ, DrawnFrontZ + Thick}, Floor1, Inner::MinusZ);
    Cage00(m);
    Kerb(m, {Ladder00.x1, CageEast00, DrawnFrontZ, DrawnFrontZ + Thick}, Floor1, Inner::MinusZ);
    // L2's front; its east and back walls are the plateau's and L3's rock.
    Kerb(m, {CageEast00 + Thick, DrawnEastX, DrawnFrontZ, DrawnFrontZ + Thick}, Floor2, Inner::MinusZ);
    // L3: west, the front up to sp02_l and the cage round its top.
    const Rect& g3 = DrawnLevel3;
    Kerb(m, {g3.x0 - Thick, g3.x0, g3.z0, g3.z1 + Thick}, Floor3, Inner::PlusX);
    // The cage has no west kerb and its front none before the west of the opening: they would
    // hide the climber from the follow camera.
    Kerb(m, {g3.x0, CageWest02, g3.z1, g3.z1 + Thick}, Floor3, Inner::MinusZ);
    Kerb(m, {Ladder02.x0, DrawnEastX, CageFront02, CageFront02 + Thick}, Floor3, Inner::MinusZ);
    // L4: back, west, east, the east wing's front and its west side.
    const Rect& w = DrawnLevel4West;
    const Rect& e = DrawnLevel4East;
    Railing(m, {w.x0 - Thick, e.x1 + Thick, w.z0 - Thick, w.z0}, Floor4, h, Inner::PlusZ);
    Kerb(m, {w.x0 - Thick, w.x0, w.z0, w.z1}, Floor4, Inner::PlusX);
    Railing(m, {e.x1, e.x1 + Thick, e.z0, e.z1 + Thick}, Floor4, h, Inner::MinusX);
    Kerb(m, {e.x0 - Thick, e.x1, e.z1, e.z1 + Thick}, Floor4, Inner::MinusZ);
    // The wing's west side where its overhang reaches out, past L3 and the second cage.
    Kerb(m, {WingOverhang.x0 - Thick, WingOverhang.x0, OverL3Z1, e.z1}, Floor4, Inner::PlusX);
}

Map Build()
{
    // Roughly near to far for the eyes that look over the stage from +z, so that the depth test
    // turns away what lies behind.
    Map m;
    m.mesh.Ground(Ground0, Floor0, MapTexture::Paving, FloorTile);
    GroundWalls(m);
    LadderBoard(m.mesh, Ladder00);
    LadderBoard(m.mesh, Ladder02);
    LadderBoard(m.mesh, Ladder03);
    UpperWalls(m);
    Cliffs(m);
    Scenery(m.mesh);
    GroundAround(m.mesh);
    return m;
}

}  // namespace

ModelData BuildStageMap()
{
    return Build().mesh.Data();
}

std::vector<DrawnWallFace> StageDrawnWalls()
{
    return Build().walls;
}
