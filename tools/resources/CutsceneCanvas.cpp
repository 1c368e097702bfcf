/*
 * Draws flat shapes into a block of RGBA bytes, row by row from the top, and hands the result out
 * as texture data. Shapes end in Put, which drops texels outside the picture, so callers may draw
 * over the edges. Line is made of Shape and Ellipse, Text of Rect, and DrawFigure joins limbs,
 * body and head from them. Later drawing replaces earlier, so callers work from the background
 * forward.
 */
#include "tools/resources/CutsceneCanvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// 5 x 7 glyphs, one string of five columns per row, top row first.
const std::map<char, std::vector<const char*>>& Glyphs()
{
    static const std::map<char, std::vector<const char*>> glyphs = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
        {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    };
    return glyphs;
}

// Rounds to the nearest whole number before limiting, so 254.6 gives 255 and -3 gives 0; casting
// an out-of-range float directly would be undefined.
std::uint8_t Clamp(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

CutsceneCanvas::CutsceneCanvas(std::uint32_t width, std::uint32_t height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4, 255)
{
}

void CutsceneCanvas::Put(int x, int y, Rgb color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    std::uint8_t* texel = &pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
    texel[0] = color.r;
    texel[1] = color.g;
    texel[2] = color.b;
    texel[3] = 255;
}

Rgb CutsceneCanvas::Get(int x, int y) const
{
    const std::uint8_t* texel = &pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
    return {texel[0], texel[1], texel[2]};
}

void CutsceneCanvas::VerticalGradient(int y0, int y1, Rgb top, Rgb bottom)
{
    for (int y = std::max(0, y0); y < std::min(Height(), y1); ++y) {
        // The end colours fall on the first and last rows: for y0 = 0 and y1 = 16, row 0 has t = 0
        // and row 15 has t = 15/15 = 1. A single row takes the top colour, which also avoids
        // dividing by zero. Clipped rows still count, since t is measured from y0.
        const float t = y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0;
        const Rgb color{Clamp(top.r + (bottom.r - top.r) * t), Clamp(top.g + (bottom.g - top.g) * t),
                        Clamp(top.b + (bottom.b - top.b) * t)};
        for (int x = 0; x < Width(); ++x)
            Put(x, y, color);
    }
}

void CutsceneCanvas::Rect(int x0, int y0, int x1, int y1, Rgb color)
{
    for (int y = std::max(0, y0); y < std::min(Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(Width(), x1); ++x)
            Put(x, y, color);
}

void CutsceneCanvas::Ellipse(float cx, float cy, float rx, float ry, Rgb color)
{
    // The box is one texel wider on each side because the casts cut off fractions; the test below
    // decides on each texel.
    for (int y = std::max(0, static_cast<int>(cy - ry) - 1); y <= std::min(Height() - 1, static_cast<int>(cy + ry) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(cx - rx) - 1); x <= std::min(Width() - 1, static_cast<int>(cx + rx) + 1); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                Put(x, y, color);
        }
}

// Works row by row: finds where the outline crosses the row's centre, sorts the crossings and
// fills between each pair. The last point joins the first.
void CutsceneCanvas::Shape(const std::vector<std::pair<float, float>>& outline, Rgb color)
{
    for (int y = 0; y < Height(); ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        std::vector<float> crossings;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const auto [x0, y0] = outline[i];
            const auto [x1, y1] = outline[(i + 1) % outline.size()];
            // Using the same comparison for both ends makes a corner shared by two edges count
            // consistently. It also drops level edges, whose y1 - y0 would be a zero divisor.
            if ((y0 <= py) != (y1 <= py))
                crossings.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
        }
        std::sort(crossings.begin(), crossings.end());
        // Fills texels whose centres lie between the crossings: 2.3 and 5.7 give columns 2 to 5,
        // with centres 2.5 to 5.5.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
                 x <= std::min(Width() - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f))); ++x)
                Put(x, y, color);
    }
}

void CutsceneCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgb color)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to divide by, and draws nothing, not even a dot.
    if (length <= 0)
        return;
    // Half the thickness at right angles to the line: from (0, 0) to (10, 0) with thickness 4 this
    // is (0, 2), so the strip reaches 2 to each side. The ellipses then round the ends.
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    Shape({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, color);
    Ellipse(x0, y0, thickness / 2, thickness / 2, color);
    Ellipse(x1, y1, thickness / 2, thickness / 2, color);
}

void CutsceneCanvas::Stars(int count, int maxY, std::uint32_t seed)
{
    std::uint32_t state = seed;
    auto next = [&state]() {
        // Unsigned arithmetic wraps, which the sequence relies on. The low 8 bits are dropped
        // because they repeat soonest in a generator of this kind.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(next() % width);
        const int y = static_cast<int>(next() % static_cast<std::uint32_t>(std::max(1, maxY)));
        const std::uint8_t shade = static_cast<std::uint8_t>(170 + next() % 86);
        Put(x, y, {shade, shade, static_cast<std::uint8_t>(std::min(255, shade + 20))});
    }
}

void CutsceneCanvas::Text(const std::string& text, int x, int y, int scale, Rgb color)
{
    for (char c : text) {
        const auto glyph = Glyphs().find(c);
        if (glyph != Glyphs().end())
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->second[static_cast<std::size_t>(row)][column] == '#')
                        Rect(x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale, color);
        // Five columns and a gap. Characters without a glyph, such as the space, move on by the
        // same amount and leave it blank.
        x += 6 * scale;
    }
}

// Leaves out the gap after the last character: "POW!" at scale 4 is 4 * 24 - 4 = 92 texels wide.
int CutsceneCanvas::TextWidth(const std::string& text, int scale)
{
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

void CutsceneCanvas::Tint(float factor, Rgb add)
{
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = Clamp(pixels[i] * factor + add.r);
        pixels[i + 1] = Clamp(pixels[i + 1] * factor + add.g);
        pixels[i + 2] = Clamp(pixels[i + 2] * factor + add.b);
    }
}

TextureData CutsceneCanvas::Texture(std::string name) const
{
    return TextureData{std::move(name), width, height, pixels};
}

// Measures are in eighths of the height. Legs are as long as the hips are high, 3.8 units, so a
// leg at angle 0 ends at y and slanted ones a little higher. Sine goes to x and cosine to y, so 90
// points right and 180 up.
void DrawFigure(CutsceneCanvas& canvas, float x, float y, float size, const FigurePose& pose, Rgb color)
{
    const float unit = size / 8;
    const float hipY = y - 3.8f * unit, shoulderY = y - 6.4f * unit;
    auto limb = [&](float fromX, float fromY, float angle, float length, float thickness) {
        const float a = angle * 3.14159265f / 180;
        canvas.Line(fromX, fromY, fromX + std::sin(a) * length, fromY + std::cos(a) * length, thickness, color);
    };
    limb(x - 0.5f * unit, hipY, pose.leftLeg, 3.8f * unit, 0.9f * unit);
    limb(x + 0.5f * unit, hipY, pose.rightLeg, 3.8f * unit, 0.9f * unit);
    canvas.Shape({{x - 1.3f * unit, shoulderY}, {x + 1.3f * unit, shoulderY}, {x + 0.9f * unit, hipY + 0.3f * unit},
                  {x - 0.9f * unit, hipY + 0.3f * unit}},
                 color);
    limb(x - 1.1f * unit, shoulderY + 0.3f * unit, pose.leftArm, 3.0f * unit, 0.7f * unit);
    limb(x + 1.1f * unit, shoulderY + 0.3f * unit, pose.rightArm, 3.0f * unit, 0.7f * unit);
    canvas.Ellipse(x, y - 7.2f * unit, 0.75f * unit, 0.85f * unit, color);
    if (pose.horns) {
        canvas.Shape({{x - 0.6f * unit, y - 7.7f * unit}, {x - 1.5f * unit, y - 8.9f * unit}, {x - 0.2f * unit, y - 7.9f * unit}}, color);
        canvas.Shape({{x + 0.6f * unit, y - 7.7f * unit}, {x + 1.5f * unit, y - 8.9f * unit}, {x + 0.2f * unit, y - 7.9f * unit}}, color);
    }
}
