#pragma once

#include "model/ModelData.h"

// The map's visible mesh in world coordinates: the stage's floors, walls, cliffs and ladders
// where its collision pieces are, on a wide ground, textured faces only.
ModelData BuildStageMap();
