/*
 * Turns plan rectangles and heights into textured triangles. Ground and Block reduce each
 * horizontal or upright face to one Quad call, which settles the winding, splits the quad in two
 * and finds its vertices through Corner. Texture coordinates come from world positions, so the
 * pattern runs on unbroken across neighbouring faces that lie in one plane with the same tile.
 */
#include "tools/resources/StageMapBuilder.h"

#include <cmath>

namespace {

MapPoint Minus(const MapPoint& a, const MapPoint& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

MapPoint Cross(const MapPoint& a, const MapPoint& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const MapPoint& a, const MapPoint& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// World coordinates projected onto the plane across the normal's largest component.
TexCoord Project(const MapPoint& p, const MapPoint& normal, float tile)
{
    // Absolute values give opposite sides of a block the same mapping. With tile 80, the point
    // (500, 160, 40) on a face looking along x gets (0.5, 2).
    const float nx = std::fabs(normal[0]), ny = std::fabs(normal[1]), nz = std::fabs(normal[2]);
    if (ny >= nx && ny >= nz)
        return {p[0] / tile, p[2] / tile};
    if (nx >= nz)
        return {p[2] / tile, p[1] / tile};
    return {p[0] / tile, p[1] / tile};
}

}  // namespace

StageMapBuilder::StageMapBuilder()
{
    // Quad stores the enum's number as a face's texture, so this order must agree with the enum's
    // values.
    for (MapTexture t : {MapTexture::Grass, MapTexture::Paving, MapTexture::Rock, MapTexture::Wall, MapTexture::Ladder})
        data.textures.push_back(MakeMapTexture(t));
}

std::int32_t StageMapBuilder::Corner(const MapPoint& p)
{
    // The match is exact: positions that differ by a rounding error become separate vertices.
    auto found = corners.find(p);
    if (found != corners.end())
        return found->second;
    const std::int32_t index = data.AddVertex(p[0], p[1], p[2]);
    corners.emplace(p, index);
    return index;
}

void StageMapBuilder::Quad(MapPoint a, MapPoint b, MapPoint c, MapPoint d, const MapPoint& towards,
                           MapTexture texture, float tile)
{
    MapPoint normal = Cross(Minus(b, a), Minus(c, a));
    if (Dot(normal, towards) < 0) {
        // Swapping b and d reverses the winding but keeps the diagonal a-c. For a rectangle the
        // new normal is exactly the old one negated, so it needs no second cross product.
        std::swap(b, d);
        normal = {-normal[0], -normal[1], -normal[2]};
    }
    const float length = std::sqrt(Dot(normal, normal));
    for (float& n : normal)
        n /= length;
    const MapPoint corners4[4] = {a, b, c, d};
    // Both triangles share the diagonal a-c and keep the quad's winding.
    for (const auto& triangle : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        FaceData face;
        face.texture = static_cast<std::int32_t>(texture);
        for (int k = 0; k < 3; ++k) {
            const MapPoint& p = corners4[triangle[k]];
            face.corners[k] = Corner(p);
            face.texCoords[k] = Project(p, normal, tile);
        }
        for (int i = 0; i < 3; ++i)
            face.normal[i] = normal[i];
        data.faces.push_back(face);
    }
}

void StageMapBuilder::Ground(const StageLayout::Rect& r, float y, MapTexture texture, float tile)
{
    Quad({r.x0, y, r.z0}, {r.x0, y, r.z1}, {r.x1, y, r.z1}, {r.x1, y, r.z0}, {0, 1, 0}, texture, tile);
}

void StageMapBuilder::Block(const StageLayout::Rect& r, float y0, float y1, MapTexture top, MapTexture sides,
                            float tile, unsigned faces)
{
    if (faces & Top)
        Ground(r, y1, top, tile);
    if (faces & Bottom)
        Quad({r.x0, y0, r.z0}, {r.x0, y0, r.z1}, {r.x1, y0, r.z1}, {r.x1, y0, r.z0}, {0, -1, 0}, sides, tile);
    // The corner order here gives +z by itself; the same order under MinusZ gives +z too and is
    // turned round by Quad.
    if (faces & PlusZ)
        Quad({r.x0, y0, r.z1}, {r.x1, y0, r.z1}, {r.x1, y1, r.z1}, {r.x0, y1, r.z1}, {0, 0, 1}, sides, tile);
    if (faces & MinusZ)
        Quad({r.x0, y0, r.z0}, {r.x1, y0, r.z0}, {r.x1, y1, r.z0}, {r.x0, y1, r.z0}, {0, 0, -1}, sides, tile);
    if (faces & PlusX)
        Quad({r.x1, y0, r.z0}, {r.x1, y0, r.z1}, {r.x1, y1, r.z1}, {r.x1, y1, r.z0}, {1, 0, 0}, sides, tile);
    if (faces & MinusX)
        Quad({r.x0, y0, r.z0}, {r.x0, y0, r.z1}, {r.x0, y1, r.z1}, {r.x0, y1, r.z0}, {-1, 0, 0}, sides, tile);
}
