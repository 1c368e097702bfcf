#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/tools/ModelPosing.h"

class Model;

// A software picture of models, for looking at generated resources without a display:
// textured, depth-tested, back faces culled (counter-clockwise is front, as in the game).
class ModelPicture {
public:
    ModelPicture(int width, int height);

    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // The camera at eye looking at target, vertical field of view in degrees.
    void LookAt(Point3 eye, Point3 target, float fieldOfView = 54);
    // The faces at the given vertex positions (list order), offset by `at`, and the polygon of
    // each switch: its variant `variant`, or its base polygon when it has no variants.
    void Draw(const Model& model, const std::vector<Point3>& positions, Point3 at = {0, 0, 0}, int variant = 0);
    bool SavePng(const std::filesystem::path& file) const;

    // Takes the pixels of a frame read from OpenGL: RGBA, rows bottom-up.
    void LoadBottomUpRgba(const std::vector<std::uint8_t>& pixels);
    // Copies another picture's pixels with its top-left corner at (x, y).
    void Paste(const ModelPicture& other, int x, int y);
    // How many pixels something was drawn on.
    int CoveredPixels() const;

private:
    struct Corner {
        Point3 position;
        float u, v;
    };
    void Triangle(const Corner& a, const Corner& b, const Corner& c, const std::uint8_t* texels, int texWidth,
                  int texHeight);

    int width, height;
    std::vector<std::uint8_t> rgb;
    std::vector<float> depth;
    std::uint8_t clear[3] = {0, 0, 0};
    Point3 eye{}, right{}, up{}, forward{};
    float focal = 1;
};
