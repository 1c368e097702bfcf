#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "model/ModelData.h"
#include "tools/resources/StageLayout.h"

using Point = std::array<float, 3>;

// Builds one collision piece: polygons with their response modes, wound so that each normal
// points where it is asked to. Corners with equal coordinates are one vertex.
class StagePieceBuilder {
public:
    // A polygon of four corners turned, if need be, so that its normal has a positive dot
    // product with `towards`.
    void Quad(Point a, Point b, Point c, Point d, const Point& towards, std::int32_t response);
    // Horizontal faces over a plan rectangle: facing up (a floor) or down (an underside).
    void Floor(const StageLayout::Rect& plan, float y, std::int32_t response);
    void Underside(const StageLayout::Rect& plan, float y, std::int32_t response);
    // An upright face in the plane z = z, from x0 to x1, facing +z (facing > 0) or -z.
    void FaceAcrossZ(float z, float x0, float x1, float y0, float y1, float facing, std::int32_t response);
    // An upright face in the plane x = x, from z0 to z1, facing +x (facing > 0) or -x.
    void FaceAcrossX(float x, float z0, float z1, float y0, float y1, float facing, std::int32_t response);
    // A closed box with outward faces: sides as walls, the top as a ceiling, the bottom a floor.
    void Box(const StageLayout::Rect& plan, float y0, float y1);

    const ModelData& Data() const { return data; }

private:
    std::int32_t Corner(const Point& p);

    ModelData data;
    std::map<Point, std::int32_t> corners;
};

// The stretches of [from, to] left between the gaps (each gap a pair, in ascending order).
std::vector<std::array<float, 2>> StretchesBetween(float from, float to, const std::vector<std::array<float, 2>>& gaps);
