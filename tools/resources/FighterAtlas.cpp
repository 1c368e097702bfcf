/*
 * Paints a single RGBA texture in memory and hands out the coordinates that faces use to sample
 * it. AddMaterial fills one row of flat shades per colour, and Shade later picks a cell of that
 * row by the angle between a face and a fixed light. The picture calls paint over one another, so
 * their order matters. Texture copies the pixels, so painting has to be finished before it is
 * called.
 */
#include "tools/resources/FighterAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int ShadeSteps = 8;
constexpr int CellSize = 4;

std::uint8_t Scaled(std::uint8_t channel, float factor)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(channel * factor), 0L, 255L));
}

}  // namespace

FighterAtlas::FighterAtlas() : pixels(Size * Size * 4, 255) {}

int FighterAtlas::AddMaterial(Rgb color)
{
    // Cells are 4 texels high, so 64 / 4 = 16 rows fit before the bottom edge.
    if (materials >= static_cast<int>(Size) / CellSize)
        throw std::runtime_error("a fighter atlas holds at most 16 materials");
    for (int step = 0; step < ShadeSteps; ++step) {
        // Runs from 0.5 at step 0 to 1.1 at step 7: a channel of 200 spans 100 to 220, while 250
        // would reach 275 and is held at 255.
        const float factor = 0.5f + 0.6f * static_cast<float>(step) / (ShadeSteps - 1);
        const Rgb shade{Scaled(color.r, factor), Scaled(color.g, factor), Scaled(color.b, factor)};
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x)
                Put(step * CellSize + x, materials * CellSize + y, shade);
    }
    return materials++;
}

TexCoord FighterAtlas::Shade(int material, Vec3 normal) const
{
    const Vec3 light = Normalized({0.35f, 0.85f, 0.45f});
    const float lit = std::max(0.0f, Dot(Normalized(normal), light));
    // A face turned straight up has lit near 0.83, times 7 is 5.8, so it takes step 6 and u = (24
    // + 2) / 64. Faces turned away from the light take step 0.
    const int step = std::clamp(static_cast<int>(std::lround(lit * (ShadeSteps - 1))), 0, ShadeSteps - 1);
    const float half = CellSize / 2.0f;
    return {(static_cast<float>(step * CellSize) + half) / Size, (static_cast<float>(material * CellSize) + half) / Size};
}

TexCoord FighterAtlas::PicturePoint(float px, float py)
{
    // The quarter-texel inset keeps points outside the picture from sampling the colour bands
    // beside it.
    px = std::clamp(px, 0.25f, PictureSize - 0.25f);
    py = std::clamp(py, 0.25f, PictureSize - 0.25f);
    return {(PictureX + px) / Size, py / Size};
}

void FighterAtlas::Put(int x, int y, Rgb color)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(Size) || y >= static_cast<int>(Size))
        return;
    std::uint8_t* texel = &pixels[(static_cast<std::size_t>(y) * Size + static_cast<std::size_t>(x)) * 4];
    texel[0] = color.r;
    texel[1] = color.g;
    texel[2] = color.b;
    texel[3] = 255;
}

void FighterAtlas::PictureEllipse(float cx, float cy, float rx, float ry, Rgb color)
{
    // Looping over the picture's own texels clips the shape, so a large ellipse cannot spill into
    // the bands.
    for (int y = 0; y < PictureSize; ++y)
        for (int x = 0; x < PictureSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                Put(PictureX + x, y, color);
        }
}

void FighterAtlas::PictureRect(int x0, int y0, int x1, int y1, Rgb color)
{
    // x1 and y1 are exclusive, so a rectangle from 15 to 17 is two texels wide.
    for (int y = std::max(0, y0); y < std::min(PictureSize, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(PictureSize, x1); ++x)
            Put(PictureX + x, y, color);
}

TextureData FighterAtlas::Texture(std::string name) const
{
    return TextureData{std::move(name), Size, Size, pixels};
}
