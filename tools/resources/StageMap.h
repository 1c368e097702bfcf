#pragma once

#include <vector>

#include "model/ModelData.h"

// The map's visible mesh in world coordinates: the stage's floors, walls, cliffs and ladders
// where its collision pieces are, on a wide ground, textured faces only.
ModelData BuildStageMap();

// A drawn wall's face toward the fighters: the plane x = at (axis 0) or z = at (axis 2) over
// [from, to] along the other horizontal axis and [bottom, top] in y; `outward` (+1 or -1) is
// the direction along the axis from the fighters' side into the wall.
struct DrawnWallFace {
    int axis;
    float at;
    float outward;
    float from, to;
    float bottom, top;
};
// The faces of the map's walls, kerbs, railings and cliffs that the fighters stand before.
std::vector<DrawnWallFace> StageDrawnWalls();
