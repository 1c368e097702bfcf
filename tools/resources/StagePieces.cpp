#include "tools/resources/StagePieces.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "tools/resources/StagePieceBuilder.h"

using namespace StageLayout;

namespace {

constexpr std::int32_t Floor = 0, Wall = 1, ClimbFace = 2, LadderTop = 3, LadderBottom = 4;

using Kind = StagePieceSpec::Kind;

void LadderFaces(StagePieceBuilder& b, const Ladder& l)
{
    b.FaceAcrossZ(l.z, l.x0, l.x1, l.bottom, l.top, 1, ClimbFace);
    // Both reach forward from the climb face's edges and share its corners there; their
    // normals point up, the way their probe runs.
    b.Floor({l.x0, l.x1, l.z, l.z + LadderDepth}, l.top, LadderTop);
    b.Floor({l.x0, l.x1, l.z, l.z + LadderDepth}, l.bottom, LadderBottom);
}

// Walls standing on y0, `height` high, across z = z over [x0, x1] less the gaps.
void WallsAcrossZ(StagePieceBuilder& b, float z, float x0, float x1, float y0, float height, float facing,
                  const std::vector<std::array<float, 2>>& gaps = {})
{
    for (const auto& stretch : StretchesBetween(x0, x1, gaps))
        b.FaceAcrossZ(z, stretch[0], stretch[1], y0, y0 + height, facing, Wall);
}

void WallAcrossX(StagePieceBuilder& b, float x, float z0, float z1, float y0, float height, float facing)
{
    b.FaceAcrossX(x, z0, z1, y0, y0 + height, facing, Wall);
}

// A cage of walls round a ladder's top face, so that a body standing on it cannot walk off
// over the drop; the open side is the climb face's plane.
void TopCage(StagePieceBuilder& b, const Ladder& l, float height)
{
    const float front = l.z + LadderDepth;
    WallAcrossX(b, l.x0, l.z, front, l.top, height, 1);
    WallAcrossX(b, l.x1, l.z, front, l.top, height, -1);
    WallsAcrossZ(b, front, l.x0, l.x1, l.top, height, -1);
}

void Ground(StagePieceBuilder& b)
{
    const Rect& r = Level0;
    const Rect& g = Ground0;
    // The walls reach below the floor: a fighter pushed down by another's body standing on its
    // shoulders has its wall probe below the floor for a moment.
    const float y0 = Floor0 - GroundWallFooting, h = GroundWallHeight + GroundWallFooting;
    b.Floor(g, Floor0, Floor);
    WallsAcrossZ(b, r.z1, g.x0, g.x1, y0, h, -1);
    WallsAcrossZ(b, r.z0, g.x0, g.x1, y0, h, 1, {{NookX0, NookX1}});
    WallAcrossX(b, r.x0, g.z0, g.z1, y0, h, 1);
    WallAcrossX(b, r.x1, g.z0, g.z1, y0, h, -1);
    // The nook in front of sp00_l, back to the drawn cliff.
    WallAcrossX(b, NookX0, g.z0, r.z0, y0, h, 1);
    WallAcrossX(b, NookX1, g.z0, r.z0, y0, h, -1);
    WallsAcrossZ(b, g.z0, NookX0, NookX1, y0, h, 1, {{Ladder00.x0, Ladder00.x1}});
}

void Ledge(StagePieceBuilder& b)
{
    const Rect& r = Level1;
    const float h = UpperWallHeight;
    b.Floor(r, Floor1, Floor);
    WallAcrossX(b, r.x0, r.z0, r.z1, Floor1, h, 1);
    WallsAcrossZ(b, r.z0, r.x0, r.x1, Floor1, CliffWallTop - Floor1, 1);
    WallsAcrossZ(b, r.z1, r.x0, r.x1, Floor1, h, -1, {{Ladder00.x0, Ladder00.x1}});
    TopCage(b, Ladder00, CageHeight);
    // The east side steps up onto L2 along its whole length.
}

void Step(StagePieceBuilder& b)
{
    const Rect& r = Level2;
    const float h = UpperWallHeight;
    b.Floor(r, Floor2, Floor);
    WallsAcrossZ(b, r.z0, r.x0, r.x1, Floor2, CliffWallTop - Floor2, 1);
    WallsAcrossZ(b, r.z1, r.x0, r.x1, Floor2, h, -1);
    WallAcrossX(b, r.x1, r.z0, r.z1, Floor2, h, -1);
}

void Gallery(StagePieceBuilder& b)
{
    const Rect& r = Level3;
    const float h = UpperWallHeight;
    b.Floor(r, Floor3, Floor);
    WallAcrossX(b, r.x0, r.z0, r.z1, Floor3, h, 1);
    // The east wall runs on along the side of sp02_l's top.
    WallAcrossX(b, r.x1, r.z0, Ladder02.z + LadderDepth, Floor3, h, -1);
    WallsAcrossZ(b, r.z0, r.x0, r.x1, Floor3, h, 1, {{Ladder03.x0, Ladder03.x1}});
    WallsAcrossZ(b, r.z1, r.x0, r.x1, Floor3, h, -1, {{Ladder02.x0, Ladder02.x1}});
    WallAcrossX(b, Ladder02.x0, Ladder02.z, Ladder02.z + LadderDepth, Floor3, CageHeight, 1);
    WallsAcrossZ(b, Ladder02.z + LadderDepth, Ladder02.x0, Ladder02.x1, Floor3, CageHeight, -1);
    // sp03_l's top stands in L3's area, over its floor: its cage is L3's.
    TopCage(b, Ladder03, CageHeight);
}

void Plateau(StagePieceBuilder& b)
{
    const Rect& w = Level4West;
    const Rect& e = Level4East;
    const float h = UpperWallHeight;
    b.Floor(w, Floor4, Floor);
    b.Floor(e, Floor4, Floor);
    WallsAcrossZ(b, w.z0, w.x0, e.x1, Floor4, h, 1);
    WallAcrossX(b, w.x0, w.z0, w.z1, Floor4, h, 1);
    WallAcrossX(b, e.x1, e.z0, e.z1, Floor4, h, -1);
    WallsAcrossZ(b, e.z1, e.x0, e.x1, Floor4, h, -1);
    WallAcrossX(b, e.x0, w.z1, e.z1, Floor4, h, 1);
    // L4's front edge over L3 holds its fighters (the player revives 50 behind it) but where
    // sp03_l arrives, whose top's cage (L3's) holds them there.
    WallsAcrossZ(b, w.z1, w.x0, w.x1, Floor4, h, -1, {{Ladder03.x0, Ladder03.x1}});
}

// Closed boxes far from the stage, each in a plan square of its own.
Rect InertPlan(int slot)
{
    const float z1 = -5000.0f - 200.0f * static_cast<float>(slot);
    return {InertX0, InertX1, z1 - 100.0f, z1};
}

void InertFloor(StagePieceBuilder& b)
{
    b.Floor(InertPlan(5), 0, Floor);
}

std::function<void(StagePieceBuilder&)> AreaBox(const Rect& plan, float bottom, float top)
{
    return [plan, bottom, top](StagePieceBuilder& b) { b.Box(plan, bottom, top); };
}

const std::map<std::string, std::function<void(StagePieceBuilder&)>>& Builders()
{
    static const std::map<std::string, std::function<void(StagePieceBuilder&)>> builders = {
        {"sp00_l", [](StagePieceBuilder& b) { LadderFaces(b, Ladder00); }},
        {"sp00_a1", AreaBox({Level0Split, Ground0.x1, Ground0.z0, Ground0.z1}, Floor0, Area0Top)},
        {"sp00_a2", AreaBox({Ground0.x0, Level0Split, Ground0.z0, Ground0.z1}, Floor0, Area0Top)},
        {"sp00_s", Ground},
        {"sp01_a1", AreaBox(Level1, Floor1, Area1Top)},
        {"sp01_a2", AreaBox(InertPlan(0), 0, 100)},
        {"sp01_a3", AreaBox(InertPlan(1), 0, 100)},
        {"sp01_a4", AreaBox(InertPlan(2), 0, 100)},
        {"sp01_s", Ledge},
        {"sp02_l", [](StagePieceBuilder& b) { LadderFaces(b, Ladder02); }},
        {"sp02_a1", AreaBox(Level2, Floor2, Area2Top)},
        {"sp02_a2", AreaBox(Level2Front, Floor2, Level2FrontTop)},
        {"sp02_s", Step},
        {"sp03_l", [](StagePieceBuilder& b) { LadderFaces(b, Ladder03); }},
        {"sp03_a1", AreaBox(Level3, Floor3, Area3Top)},
        {"sp03_s", Gallery},
        {"sp04_a1", AreaBox(Level4West, Floor4, Area4Top)},
        {"sp04_a2", AreaBox(Level4East, Floor4, Area4Top)},
        {"sp04_s", Plateau},
        {"sp05_a1", AreaBox(InertPlan(3), 0, 100)},
        {"sp05_a2", AreaBox(InertPlan(4), 0, 100)},
        {"sp05_a3", AreaBox(InertPlan(5), 0, 100)},
        {"sp05_s", InertFloor},
    };
    return builders;
}

}  // namespace

const std::vector<StagePieceSpec>& StagePieceTable()
{
    static const std::vector<StagePieceSpec> table = {
        {"sp00_l", Kind::Ladder, 0, 1, 0}, {"sp00_a1", Kind::Area, 0},   {"sp00_a2", Kind::Area, 0},
        {"sp00_s", Kind::Solid, 0},        {"sp01_a1", Kind::Area, 1},   {"sp01_a2", Kind::Area, 1},
        {"sp01_a3", Kind::Area, 1},        {"sp01_a4", Kind::Area, 1},   {"sp01_s", Kind::Solid, 1},
        {"sp02_l", Kind::Ladder, 2, 3, 2}, {"sp02_a1", Kind::Area, 2},   {"sp02_a2", Kind::Area, 2},
        {"sp02_s", Kind::Solid, 2},        {"sp03_l", Kind::Ladder, 3, 4, 3}, {"sp03_a1", Kind::Area, 3},
        {"sp03_s", Kind::Solid, 3},        {"sp04_a1", Kind::Area, 4},   {"sp04_a2", Kind::Area, 4},
        {"sp04_s", Kind::Solid, 4},        {"sp05_a1", Kind::Area, 5},   {"sp05_a2", Kind::Area, 5},
        {"sp05_a3", Kind::Area, 5},        {"sp05_s", Kind::Solid, 5},
    };
    return table;
}

ModelData BuildStagePiece(const StagePieceSpec& piece)
{
    const auto found = Builders().find(piece.name);
    if (found == Builders().end())
        throw std::runtime_error("no layout for stage piece " + piece.name);
    StagePieceBuilder builder;
    found->second(builder);
    return builder.Data();
}
