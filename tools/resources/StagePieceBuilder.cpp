/*
 * Assembles collision polygons from flat rectangles. The floor, underside and upright face helpers
 * only lay out four corners and a wanted direction; Quad fixes the winding and stores the polygon
 * with its response mode, and Corner merges equal positions into one vertex. StretchesBetween
 * stands apart, cutting a wall's length into the parts left between openings.
 */
#include "tools/resources/StagePieceBuilder.h"

namespace {

Point Minus(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point Cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Point& a, const Point& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

std::int32_t StagePieceBuilder::Corner(const Point& p)
{
    auto found = corners.find(p);
    if (found != corners.end())
        return found->second;
    const std::int32_t index = data.AddVertex(p[0], p[1], p[2]);
    corners.emplace(p, index);
    return index;
}

void StagePieceBuilder::Quad(Point a, Point b, Point c, Point d, const Point& towards, std::int32_t response)
{
    // The collision code's normal is (b - a) x (c - a): the side from which a, b, c run
    // counter-clockwise.
    if (Dot(Cross(Minus(b, a), Minus(c, a)), towards) < 0)
        std::swap(b, d);
    PolygonData polygon;
    // A braced list is evaluated left to right, so new vertices are numbered in winding order.
    polygon.corners = {Corner(a), Corner(b), Corner(c), Corner(d)};
    polygon.responseMode = response;
    data.polygons.push_back(polygon);
}

void StagePieceBuilder::Floor(const StageLayout::Rect& r, float y, std::int32_t response)
{
    Quad({r.x0, y, r.z0}, {r.x0, y, r.z1}, {r.x1, y, r.z1}, {r.x1, y, r.z0}, {0, 1, 0}, response);
}

void StagePieceBuilder::Underside(const StageLayout::Rect& r, float y, std::int32_t response)
{
    // The corners are listed as in Floor; the downward direction makes Quad reverse them.
    Quad({r.x0, y, r.z0}, {r.x0, y, r.z1}, {r.x1, y, r.z1}, {r.x1, y, r.z0}, {0, -1, 0}, response);
}

void StagePieceBuilder::FaceAcrossZ(float z, float x0, float x1, float y0, float y1, float facing,
                                    std::int32_t response)
{
    Quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, facing}, response);
}

void StagePieceBuilder::FaceAcrossX(float x, float z0, float z1, float y0, float y1, float facing,
                                    std::int32_t response)
{
    // This order yields a normal along -x, so Quad swaps corners when facing is positive. Only the
    // sign of facing matters.
    Quad({x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, {facing, 0, 0}, response);
}

void StagePieceBuilder::Box(const StageLayout::Rect& r, float y0, float y1)
{
    constexpr std::int32_t floor = 0, wall = 1, ceiling = 5;
    Underside(r, y0, floor);
    Floor(r, y1, ceiling);
    FaceAcrossZ(r.z0, r.x0, r.x1, y0, y1, -1, wall);
    FaceAcrossZ(r.z1, r.x0, r.x1, y0, y1, 1, wall);
    FaceAcrossX(r.x0, r.z0, r.z1, y0, y1, -1, wall);
    FaceAcrossX(r.x1, r.z0, r.z1, y0, y1, 1, wall);
}

std::vector<std::array<float, 2>> StretchesBetween(float from, float to, const std::vector<std::array<float, 2>>& gaps)
{
    std::vector<std::array<float, 2>> stretches;
    // Start is the end of the last gap passed. From 0 to 100 with gaps 0-20 and 50-60, the result
    // is 20-50 and 60-100: a gap at the very start leaves no empty stretch before it.
    float start = from;
    for (const auto& gap : gaps) {
        if (gap[0] > start)
            stretches.push_back({start, gap[0]});
        start = gap[1];
    }
    // Without gaps this returns the whole range; a gap that reaches the end leaves nothing to add.
    if (to > start)
        stretches.push_back({start, to});
    return stretches;
}
