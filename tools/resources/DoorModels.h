#pragma once

#include <cstdint>
#include <vector>

#include "model/ModelData.h"

// The two doors, in world coordinates on the back walls where their enemies come out: polygon
// switches with four variants, 0 closed to 3 open.
ModelData BuildDoor1();
ModelData BuildDoor2();

// A textured quad facing +z (or -z), corners counter-clockwise seen from where it faces;
// (u0, v0) at its top-left. Answers the polygon's index.
std::int32_t AddFacingQuad(ModelData& model, float x0, float y0, float x1, float y1, float z, std::int32_t texture,
                           float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, bool facingBack = false);
// A quad through four corners given counter-clockwise from its front, with their (u, v).
std::int32_t AddQuad(ModelData& model, const std::vector<std::vector<float>>& corners, std::int32_t texture);
