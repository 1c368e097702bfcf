#pragma once

#include "model/ModelData.h"

// A rigged, animated, textured model using every part a model file can hold: a skinned mesh
// of faces and textured and plain polygons, a polygon switch, a three-bone skeleton with two
// branches, two animations and two textures.
ModelData RiggedSampleModel();
// Only a few faces and no skeleton, like a collision piece.
ModelData PlainSampleModel();
