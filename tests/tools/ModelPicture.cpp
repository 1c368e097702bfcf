/*
 * Rasterises textured triangles on the CPU into an RGB buffer with a float depth per pixel, and
 * writes the result as a PNG. The constructor clears both buffers, LookAt sets the camera basis,
 * and Draw breaks a model into triangles that Triangle projects, culls and fills. Successive Draw
 * calls share the depth buffer, so several models hide one another correctly until Clear resets
 * it. Depth also records coverage: the largest float marks a pixel nothing has touched. Frames
 * rendered elsewhere can be loaded or pasted in and saved the same way.
 */
#include "tests/tools/ModelPicture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "model/Face.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "model/Vertex.h"

namespace {

Point3 Sub(Point3 a, Point3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float Dot(Point3 a, Point3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point3 Cross(Point3 a, Point3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// The vector must not have zero length, since the division has no guard.
Point3 Unit(Point3 a)
{
    const float l = std::sqrt(Dot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}

}  // namespace

ModelPicture::ModelPicture(int width, int height)
    : width(width), height(height), rgb(static_cast<std::size_t>(width * height * 3)),
      depth(static_cast<std::size_t>(width * height))
{
    // The depth vector starts at zero, which would reject every triangle pixel, so it has to be
    // filled with the far value before drawing.
    Clear(0, 0, 0);
}

void ModelPicture::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    clear[0] = r;
    clear[1] = g;
    clear[2] = b;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        rgb[3 * i] = r;
        rgb[3 * i + 1] = g;
        rgb[3 * i + 2] = b;
        depth[i] = std::numeric_limits<float>::max();
    }
}

// Builds a right-handed basis: looking along (0, 0, -1) gives right (1, 0, 0) and up (0, 1, 0).
// The target must differ from the eye and must not lie straight above or below it, or a zero
// vector reaches Unit.
void ModelPicture::LookAt(Point3 from, Point3 target, float fieldOfView)
{
    eye = from;
    forward = Unit(Sub(target, from));
    right = Unit(Cross(forward, {0, 1, 0}));
    up = Cross(right, forward);
    // Dividing by 360 rather than 180 turns the full angle in degrees into half of it in radians.
    // A field of view of 90 gives a focal of 1, and the default 54 gives about 1.96.
    focal = 1.0f / std::tan(fieldOfView * 3.14159265f / 360.0f);
}

// Needs at least one position for each vertex of the model, in the order of its vertex list,
// because positions is indexed without a check.
void ModelPicture::Draw(const Model& model, const std::vector<Point3>& positions, Point3 at, int variant)
{
    // Faces and polygons refer to vertices by pointer, so the map leads from the pointer to the
    // position moved by the offset.
    std::map<const Vertex*, Point3> placed;
    std::size_t i = 0;
    for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it, ++i)
        placed[*it] = {positions[i][0] + at[0], positions[i][1] + at[1], positions[i][2] + at[2]};
    auto texture = [&model](TextureRef reference) -> const Texture* {
        for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it)
            if (it->first == reference)
                return it->second;
        return nullptr;
    };
    for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it) {
        const Face* face = *it;
        // A face whose texture reference is not among the model's textures is left out.
        const Texture* tex = texture(face->GetTexture());
        if (!tex)
            continue;
        Corner corners[3];
        for (int c = 0; c < 3; ++c) {
            TexCoord uv;
            face->GetTexCoord(c, uv);
            corners[c] = {placed[face->GetVertex(c)], uv.u, uv.v};
        }
        Triangle(corners[0], corners[1], corners[2], tex->GetPixels(), static_cast<int>(tex->GetWidth()),
                 static_cast<int>(tex->GetHeight()));
    }
    for (auto it = model.SwitchesBegin(); it != model.SwitchesEnd(); ++it) {
        const PolygonSwitch* polygonSwitch = *it;
        // With variants present, a variant that has no entry draws nothing; it does not fall back
        // to the base polygon.
        const Polygon* polygon = polygonSwitch->GetEntryCount() > 0
                                     ? (polygonSwitch->GetEntry(variant) ? polygonSwitch->GetEntry(variant)->GetPolygon() : nullptr)
                                     : polygonSwitch->GetBasePolygon();
        if (!polygon)
            continue;
        const Texture* tex = texture(polygon->GetTexture());
        if (!tex)
            continue;
        std::vector<Corner> corners;
        auto uv = polygon->TexCoordsBegin();
        for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v) {
            // When the texture coordinates run out before the vertices, the remaining corners get
            // a default TexCoord.
            TexCoord pair = uv != polygon->TexCoordsEnd() ? *uv++ : TexCoord{};
            corners.push_back({placed[*v], pair.u, pair.v});
        }
        // Splits the polygon into a fan around corner 0, which suits convex outlines: four corners
        // give (0, 1, 2) and (0, 2, 3). Writing the test as c + 1 < size keeps it from wrapping
        // below zero for an empty polygon.
        for (std::size_t c = 1; c + 1 < corners.size(); ++c)
            Triangle(corners[0], corners[c], corners[c + 1], tex->GetPixels(), static_cast<int>(tex->GetWidth()),
                     static_cast<int>(tex->GetHeight()));
    }
}

void ModelPicture::Triangle(const Corner& a, const Corner& b, const Corner& c, const std::uint8_t* texels,
                            int texWidth, int texHeight)
{
    struct Projected {
        float x, y, inverseDepth, u, v;
    };
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    Projected p[3];
    const Corner* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Point3 d = Sub(corners[i]->position, eye);
        const float z = Dot(d, forward);
        // There is no clipping: one corner nearer than 1 unit, or behind the eye, drops the whole
        // triangle. This also keeps the divisions by z away from zero.
        if (z < 1.0f)
            return;
        const float sx = Dot(d, right) / z * focal / aspect;
        const float sy = Dot(d, up) / z * focal;
        // Maps -1..1 to the image and flips y, so at width 640 an sx of 0 lands on x = 320. The
        // values 1/z, u/z and v/z are stored because they vary linearly across the screen, while
        // z, u and v do not.
        p[i] = {(sx + 1) * 0.5f * static_cast<float>(width), (1 - sy) * 0.5f * static_cast<float>(height), 1 / z,
                corners[i]->u / z, corners[i]->v / z};
    }
    // Image rows grow downwards, so a front (counter-clockwise) face has a negative area here.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // Zero area is rejected too, so the division by area below is always by a negative number.
    if (area >= 0)
        return;
    // The box is clamped to the image; a triangle wholly outside leaves an empty range and the
    // loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Weights are taken at the pixel centre. Inside the triangle the numerator and area
            // are both negative, so the weights come out positive and add up to 1.
            const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
            const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            // Undoes the perspective division. Half-way on screen between z = 1 with u = 0 and z =
            // 3 with u = 1, inverse is 2/3, so z is 1.5 and u is 0.25, not 0.5.
            const float inverse = w0 * p[0].inverseDepth + w1 * p[1].inverseDepth + w2 * p[2].inverseDepth;
            const float z = 1 / inverse;
            const std::size_t pixel = static_cast<std::size_t>(y * width + x);
            // On equal depth the earlier pixel stays, which settles edges shared by two triangles.
            if (z >= depth[pixel])
                continue;
            depth[pixel] = z;
            const float u = (w0 * p[0].u + w1 * p[1].u + w2 * p[2].u) * z;
            const float v = (w0 * p[0].v + w1 * p[1].v + w2 * p[2].v) * z;
            // Repeats the texture in both directions. The remainder of a negative number is
            // negative in C++, hence the added width: for width 64, u = -0.25 gives -16 and then
            // 48.
            const int tx = ((static_cast<int>(std::floor(u * texWidth)) % texWidth) + texWidth) % texWidth;
            const int ty = ((static_cast<int>(std::floor(v * texHeight)) % texHeight) + texHeight) % texHeight;
            const std::uint8_t* texel = texels + (static_cast<std::size_t>(ty * texWidth + tx)) * 4;
            // Texels are four bytes wide; the fourth is ignored, so transparency has no effect
            // here.
            std::copy(texel, texel + 3, &rgb[pixel * 3]);
        }
}

bool ModelPicture::SavePng(const std::filesystem::path& file) const
{
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failure in any later png call ends
    // up in this cleanup and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y * width * 3)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may not reach the disk until the close, so its result counts as part of the
    // save.
    return std::fclose(out) == 0;
}

int ModelPicture::CoveredPixels() const
{
    int covered = 0;
    for (std::size_t i = 0; i < depth.size(); ++i)
        covered += depth[i] < std::numeric_limits<float>::max();
    return covered;
}

// Pixels falling outside this picture are skipped, so x and y may be negative.
void ModelPicture::Paste(const ModelPicture& other, int x, int y)
{
    for (int row = 0; row < other.height; ++row)
        for (int column = 0; column < other.width; ++column) {
            const int tx = x + column, ty = y + row;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height)
                continue;
            const std::size_t to = static_cast<std::size_t>(ty * width + tx) * 3;
            const std::size_t from = static_cast<std::size_t>(row * other.width + column) * 3;
            std::copy(&other.rgb[from], &other.rgb[from] + 3, &rgb[to]);
            // Colour is overwritten even by the other picture's background, but the smaller depth
            // is kept, so a pixel covered in either picture still counts as covered.
            depth[to / 3] = std::min(depth[to / 3], other.depth[from / 3]);
        }
}

void ModelPicture::LoadBottomUpRgba(const std::vector<std::uint8_t>& pixels)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Reads the source rows from the end: with height 480, output row 0 comes from source
            // row 479.
            const std::size_t from = static_cast<std::size_t>(((height - 1 - y) * width + x) * 4);
            const std::size_t to = static_cast<std::size_t>(y * width + x);
            // A buffer that is too short leaves the remaining pixels as they were.
            if (from + 3 >= pixels.size())
                continue;
            std::copy(&pixels[from], &pixels[from] + 3, &rgb[to * 3]);
            // Depth 0 marks the pixel as covered and in front of anything Triangle could draw
            // later.
            depth[to] = 0;
        }
}
