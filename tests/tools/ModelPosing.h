#pragma once

#include <array>
#include <vector>

class Model;

using Point3 = std::array<float, 3>;

// The model's vertices, in list order, as the skeletal animator places them in model space
// when it shows key frame `keyframe` of animation `animation` fully reached.
std::vector<Point3> PosedVertices(const Model& model, int animation, int keyframe);
// The vertices where the file puts them.
std::vector<Point3> RestVertices(const Model& model);
