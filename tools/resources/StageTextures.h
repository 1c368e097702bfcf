#pragma once

#include "model/ModelData.h"

// The map's textures, drawn by rule (the same pixels every run), 64 x 64 RGBA.
enum class MapTexture { Grass, Paving, Rock, Wall, Ladder };

TextureData MakeMapTexture(MapTexture which);
