#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelData.h"
#include "tools/resources/FighterAtlas.h"

// A picture drawn in texels for the panels, doors and cutscene objects. Coordinates are in
// texels from the top-left corner; shapes are filled whole, without blending.
class CutsceneCanvas {
public:
    CutsceneCanvas(std::uint32_t width, std::uint32_t height);

    int Width() const { return static_cast<int>(width); }
    int Height() const { return static_cast<int>(height); }

    void Put(int x, int y, Rgb color);
    Rgb Get(int x, int y) const;
    // Top colour to bottom colour over rows y0..y1.
    void VerticalGradient(int y0, int y1, Rgb top, Rgb bottom);
    void Rect(int x0, int y0, int x1, int y1, Rgb color);
    void Ellipse(float cx, float cy, float rx, float ry, Rgb color);
    // A filled outline of any shape (even-odd rule).
    void Shape(const std::vector<std::pair<float, float>>& outline, Rgb color);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgb color);
    // Scattered points of light, the same for the same seed.
    void Stars(int count, int maxY, std::uint32_t seed);
    // Capital letters, digits, space, ':' and '/', in a 5 x 7 font scaled by `scale`.
    void Text(const std::string& text, int x, int y, int scale, Rgb color);
    static int TextWidth(const std::string& text, int scale);
    // Every texel multiplied by the factor (above 1 brightens), then the colour added.
    void Tint(float factor, Rgb add = {0, 0, 0});

    TextureData Texture(std::string name) const;

private:
    std::uint32_t width, height;
    std::vector<std::uint8_t> pixels;
};

// A figure's silhouette: feet at (x, y), `size` texels tall; arms and legs by their angles in
// degrees from hanging down (positive towards the figure's front, to the right).
struct FigurePose {
    float leftArm = 10, rightArm = -10, leftLeg = 8, rightLeg = -8;
    bool horns = false;
};
void DrawFigure(CutsceneCanvas& canvas, float x, float y, float size, const FigurePose& pose, Rgb color);
