#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "model/ModelData.h"
#include "tools/resources/StageLayout.h"
#include "tools/resources/StageTextures.h"

using MapPoint = std::array<float, 3>;

// Builds a textured mesh of quads, each two counter-clockwise triangles seen from the side its
// normal points to, with texture coordinates taken from world coordinates (repeating every
// `tile` units).
class StageMapBuilder {
public:
    StageMapBuilder();

    void Quad(MapPoint a, MapPoint b, MapPoint c, MapPoint d, const MapPoint& towards, MapTexture texture,
              float tile);
    // The faces of a block, to leave out those no camera sees (buried in other blocks or
    // turned away from every eye): the scene is drawn without culling, so each costs its pixels.
    enum Side : unsigned { Top = 1, Bottom = 2, PlusZ = 4, MinusZ = 8, PlusX = 16, MinusX = 32 };
    static constexpr unsigned AllButBottom = Top | PlusZ | MinusZ | PlusX | MinusX;

    // A block with its top in `top` and its sides in `sides`.
    void Block(const StageLayout::Rect& plan, float y0, float y1, MapTexture top, MapTexture sides, float tile,
               unsigned faces = AllButBottom);
    // A horizontal face looking up.
    void Ground(const StageLayout::Rect& plan, float y, MapTexture texture, float tile);

    const ModelData& Data() const { return data; }

private:
    std::int32_t Corner(const MapPoint& p);

    ModelData data;
    std::map<MapPoint, std::int32_t> corners;
};
