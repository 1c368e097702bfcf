/*
 * Paints the map textures texel by texel from hashed coordinates, keeping no state between texels,
 * so a colour depends on its position and the chosen texture alone. MakeMapTexture walks the rows
 * from y = 0 and sends each texel to one painter. The painters scale a base colour through Shade,
 * with brightness from Noise for grain or Smooth for broad patches, while joints return a fixed
 * colour. Each use of noise has its own seed, which keeps the patterns from lining up.
 */
#include "tools/resources/StageTextures.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t Size = 64;

struct Rgb {
    int r, g, b;
};

// A repeatable pseudo-random value in [0, 1) for a texel and a seed.
float Noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so the hash cannot overflow badly. The shifts fold
    // high bits down because the result keeps just the low 16; the largest value is 65535/65536,
    // below 1.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65536.0f;
}

// Noise smoothed over a cell of `cell` texels, wrapping so the texture tiles.
float Smooth(std::uint32_t x, std::uint32_t y, std::uint32_t cell, std::uint32_t seed)
{
    // The cell size must divide 64 for the wrap to meet cleanly. With cell 16 there are 4 lattice
    // columns, and texel 63 blends column 3 with column 4 % 4 = 0.
    const std::uint32_t cells = Size / cell;
    const std::uint32_t cx = x / cell, cy = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
    const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    auto at = [&](std::uint32_t i, std::uint32_t j) { return Noise(i % cells, j % cells, seed); };
    const float top = at(cx, cy) * (1 - fx) + at(cx + 1, cy) * fx;
    const float bottom = at(cx, cy + 1) * (1 - fx) + at(cx + 1, cy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

Rgb Shade(Rgb base, float amount)
{
    auto channel = [amount](int c) { return std::clamp(static_cast<int>(static_cast<float>(c) * amount), 0, 255); };
    return {channel(base.r), channel(base.g), channel(base.b)};
}

Rgb Grass(std::uint32_t x, std::uint32_t y)
{
    const float n = 0.75f + 0.2f * Smooth(x, y, 16, 1) + 0.15f * Noise(x, y, 2);
    return Shade({86, 128, 52}, n);
}

Rgb Paving(std::uint32_t x, std::uint32_t y)
{
    // Square slabs of 32 texels, each its own shade, with dark joints.
    if (x % 32 < 2 || y % 32 < 2)
        return {70, 66, 60};
    // Dividing by 32 gives all texels of a slab the same hash input, hence one shade for each of
    // the four slabs.
    const float slab = 0.85f + 0.15f * Noise(x / 32, y / 32, 3);
    return Shade({168, 160, 146}, slab * (0.92f + 0.08f * Noise(x, y, 4)));
}

// The strata sample Smooth at x = 0, so a band keeps its brightness along the whole row and varies
// with height alone.
Rgb Rock(std::uint32_t x, std::uint32_t y)
{
    // Horizontal strata over coarse noise.
    const float strata = 0.85f + 0.15f * Smooth(0, y, 8, 5);
    const float n = 0.7f + 0.3f * Smooth(x, y, 8, 6) + 0.1f * Noise(x, y, 7);
    return Shade({140, 104, 72}, strata * n);
}

Rgb Wall(std::uint32_t x, std::uint32_t y)
{
    // Bricks of 16 x 8 texels, every other row shifted by half a brick.
    const std::uint32_t row = y / 8;
    // In odd rows x = 8 becomes 16, which moves the upright joints from 0, 16, 32 to 8, 24, 40.
    const std::uint32_t shifted = x + (row % 2) * 8;
    if (y % 8 == 0 || shifted % 16 == 0)
        return {96, 90, 84};
    const float brick = 0.8f + 0.2f * Noise(shifted / 16, row, 8);
    return Shade({150, 70, 50}, brick * (0.93f + 0.07f * Noise(x, y, 9)));
}

Rgb Ladder(std::uint32_t x, std::uint32_t y)
{
    // Two rails at the sides and one rung per 32 texel rows, on a dark backing.
    const bool rail = x < 8 || x >= Size - 8;
    const bool rung = y % 32 >= 12 && y % 32 < 20;
    if (rail || rung)
        return Shade({176, 124, 70}, 0.85f + 0.15f * Noise(x, y, 10));
    return Shade({60, 48, 40}, 0.9f + 0.1f * Noise(x, y, 11));
}

}  // namespace

TextureData MakeMapTexture(MapTexture which)
{
    static const char* const names[] = {"map1_grass", "map1_paving", "map1_rock", "map1_wall", "map1_ladder"};
    TextureData texture;
    // The names are indexed by the enum's value, so both lists must stay in the same order.
    texture.name = names[static_cast<int>(which)];
    texture.width = Size;
    texture.height = Size;
    texture.pixels.reserve(Size * Size * 4);
    for (std::uint32_t y = 0; y < Size; ++y) {
        for (std::uint32_t x = 0; x < Size; ++x) {
            Rgb c{};
            switch (which) {
            case MapTexture::Grass: c = Grass(x, y); break;
            case MapTexture::Paving: c = Paving(x, y); break;
            case MapTexture::Rock: c = Rock(x, y); break;
            case MapTexture::Wall: c = Wall(x, y); break;
            case MapTexture::Ladder: c = Ladder(x, y); break;
            }
            texture.pixels.push_back(static_cast<std::uint8_t>(c.r));
            texture.pixels.push_back(static_cast<std::uint8_t>(c.g));
            texture.pixels.push_back(static_cast<std::uint8_t>(c.b));
            texture.pixels.push_back(255);
        }
    }
    return texture;
}
