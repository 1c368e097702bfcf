#pragma once

#include <ostream>

class Model;

// Prints the counts of a model's parts, its animations with their keyframe counts and its
// textures with their sizes.
void PrintModelSummary(const Model& model, std::ostream& out);
