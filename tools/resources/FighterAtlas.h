#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ModelData.h"
#include "tools/resources/FighterMath.h"

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// One 64 x 64 texture per fighter: a band of flat colours in eight brightness steps (so that
// faces show their rest-pose light without lighting) and a 32 x 32 picture in the top right.
class FighterAtlas {
public:
    static constexpr std::uint32_t Size = 64;
    static constexpr int PictureX = 32;
    static constexpr int PictureSize = 32;

    FighterAtlas();

    // Answers the material's index; at most 16 materials.
    int AddMaterial(Rgb color);
    // The texel centre of a material lit by a face of the given outward normal.
    TexCoord Shade(int material, Vec3 normal) const;
    // A point of the picture, px and py in texels from its top-left corner.
    static TexCoord PicturePoint(float px, float py);

    void Put(int x, int y, Rgb color);
    // Fills an axis-aligned ellipse of the picture given in picture texels.
    void PictureEllipse(float cx, float cy, float rx, float ry, Rgb color);
    void PictureRect(int x0, int y0, int x1, int y1, Rgb color);

    TextureData Texture(std::string name) const;

private:
    std::vector<std::uint8_t> pixels;
    int materials = 0;
};
