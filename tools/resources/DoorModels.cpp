/*
 * Builds the two sliding doors as model data, straight at their places on the stage, and offers
 * the quad helpers that the cutscene boards use too. BuildDoor paints the leaf, frame and dark
 * textures, then stacks quads a unit apart in z: doorway, leaves, frame. Each leaf is a switch of
 * four variants from shut to open; the other parts are switches with none.
 */
#include "tools/resources/DoorModels.h"

#include <algorithm>
#include <string>

#include "tools/resources/CutsceneCanvas.h"
#include "tools/resources/StageLayout.h"

namespace {

struct DoorPlace {
    const char* prefix;
    float centreX, floorY, wallZ;
    Rgb plate, stripe;
};

// The posts' inner edges stand 44 from the centre, 6 inside the opening's 50; that strip is what
// hides an open leaf.
constexpr float OpeningHalf = 50, OpeningHeight = 130, PostWidth = 18, PostOverlap = 6, LintelHeight = 16;
constexpr int Variants = 4;

TextureData LeafTexture(const DoorPlace& place)
{
    CutsceneCanvas canvas(64, 128);
    canvas.Rect(0, 0, 64, 128, place.plate);
    const Rgb dark{static_cast<std::uint8_t>(place.plate.r * 0.6f), static_cast<std::uint8_t>(place.plate.g * 0.6f),
                   static_cast<std::uint8_t>(place.plate.b * 0.6f)};
    // Adding 50 can exceed 255, so the sum is capped before the cast; the 0.6 above can only make
    // a value smaller.
    const Rgb light{static_cast<std::uint8_t>(std::min(255, place.plate.r + 50)),
                    static_cast<std::uint8_t>(std::min(255, place.plate.g + 50)),
                    static_cast<std::uint8_t>(std::min(255, place.plate.b + 50))};
    for (int y = 10; y < 128; y += 24) {
        canvas.Rect(0, y, 64, y + 3, dark);
        canvas.Rect(0, y + 3, 64, y + 4, light);
    }
    // A warning band across the middle, diagonal stripes.
    for (int y = 56; y < 72; ++y)
        for (int x = 0; x < 64; ++x)
            canvas.Put(x, y, ((x + y) / 6) % 2 ? place.stripe : Rgb{30, 30, 30});
    for (int y = 4; y < 128; y += 24)
        for (int x : {4, 59})
            canvas.Ellipse(static_cast<float>(x), static_cast<float>(y), 1.6f, 1.6f, light);
    canvas.Rect(0, 0, 2, 128, dark);
    canvas.Rect(62, 0, 64, 128, dark);
    return canvas.Texture(std::string(place.prefix) + "_leaf");
}

TextureData FrameTexture(const DoorPlace& place)
{
    CutsceneCanvas canvas(32, 64);
    canvas.Rect(0, 0, 32, 64, {120, 115, 105});
    for (int y = 0; y < 64; y += 8) {
        canvas.Rect(0, y, 32, y + 1, {70, 65, 60});
        // Every other course moves its joint by half the width, as in brickwork.
        const int offset = (y / 8) % 2 ? 16 : 0;
        canvas.Rect(offset, y, offset + 1, y + 8, {70, 65, 60});
    }
    canvas.Rect(0, 0, 32, 2, place.stripe);
    return canvas.Texture(std::string(place.prefix) + "_frame");
}

TextureData DarkTexture(const DoorPlace& place)
{
    CutsceneCanvas canvas(16, 64);
    canvas.VerticalGradient(0, 64, {10, 10, 16}, {40, 36, 34});
    return canvas.Texture(std::string(place.prefix) + "_dark");
}

ModelData BuildDoor(const DoorPlace& place)
{
    ModelData model;
    const TextureData leafTexture = LeafTexture(place);
    const std::int32_t leaf = model.AddTexture(leafTexture.name, leafTexture.width, leafTexture.height, leafTexture.pixels);
    const TextureData frameTexture = FrameTexture(place);
    const std::int32_t frame = model.AddTexture(frameTexture.name, frameTexture.width, frameTexture.height, frameTexture.pixels);
    const TextureData darkTexture = DarkTexture(place);
    const std::int32_t dark = model.AddTexture(darkTexture.name, darkTexture.width, darkTexture.height, darkTexture.pixels);

    const float cx = place.centreX, y0 = place.floorY, z = place.wallZ;
    const float top = y0 + OpeningHeight;
    // The dark doorway, the leaves in front of it, the frame in front of both.
    model.AddSwitch(AddFacingQuad(model, cx - OpeningHalf, y0, cx + OpeningHalf, top, z + 1, dark), {});
    std::vector<std::int32_t> left, right;
    for (int k = 0; k < Variants; ++k) {
        // open runs 0, 1/3, 2/3, 1, so the leaf's width goes from 50 down to 6. At k = 1 it is
        // about 35.3 and hidden about 0.29.
        const float open = static_cast<float>(k) / (Variants - 1);
        const float width = OpeningHalf - (OpeningHalf - PostOverlap) * open;
        const float hidden = 1 - width / OpeningHalf;
        // Dropping the hidden share of u on the outer side keeps the meeting edge in view, so the
        // leaf seems to slide into the wall instead of shrinking.
        left.push_back(AddFacingQuad(model, cx - OpeningHalf, y0, cx - OpeningHalf + width, top, z + 2, leaf, hidden, 0, 1, 1));
        right.push_back(AddFacingQuad(model, cx + OpeningHalf - width, y0, cx + OpeningHalf, top, z + 2, leaf, 0, 0,
                                      1 - hidden, 1));
    }
    model.AddSwitch(left[0], left);
    model.AddSwitch(right[0], right);
    const float postIn = OpeningHalf - PostOverlap, postOut = postIn + PostWidth;
    model.AddSwitch(AddFacingQuad(model, cx - postOut, y0, cx - postIn, top + LintelHeight, z + 3, frame, 0, 0, 1, 2.5f), {});
    model.AddSwitch(AddFacingQuad(model, cx + postIn, y0, cx + postOut, top + LintelHeight, z + 3, frame, 0, 0, 1, 2.5f), {});
    // Fits between the posts without overlapping them, since all three lie at the same depth.
    model.AddSwitch(AddFacingQuad(model, cx - postIn, top - 4, cx + postIn, top + LintelHeight, z + 3, frame, 0, 0, 3, 0.4f), {});
    return model;
}

}  // namespace

// Each corner holds x, y, z, u, v, in order round the polygon. Vertices are added anew for every
// quad, and the returned polygon index can serve as a switch's base or variant.
std::int32_t AddQuad(ModelData& model, const std::vector<std::vector<float>>& corners, std::int32_t texture)
{
    std::vector<std::int32_t> ids;
    std::vector<TexCoord> uvs;
    for (const std::vector<float>& c : corners) {
        ids.push_back(model.AddVertex(c[0], c[1], c[2]));
        uvs.push_back({c[3], c[4]});
    }
    return model.AddPolygon(ids, texture, uvs);
}

std::int32_t AddFacingQuad(ModelData& model, float x0, float y0, float x1, float y1, float z, std::int32_t texture,
                           float u0, float v0, float u1, float v1, bool facingBack)
{
    // From behind, x runs the other way, so the corners start at x1: this keeps the
    // counter-clockwise order and stops the picture from being mirrored. v1 goes with the lower
    // edge, because v grows downwards while y grows upwards.
    if (facingBack)
        return AddQuad(model, {{x1, y0, z, u0, v1}, {x0, y0, z, u1, v1}, {x0, y1, z, u1, v0}, {x1, y1, z, u0, v0}}, texture);
    return AddQuad(model, {{x0, y0, z, u0, v1}, {x1, y0, z, u1, v1}, {x1, y1, z, u1, v0}, {x0, y1, z, u0, v0}}, texture);
}

ModelData BuildDoor1()
{
    return BuildDoor({"door1", 2225, StageLayout::Floor1, StageLayout::DrawnCliffZ, {90, 110, 130}, {230, 180, 20}});
}

ModelData BuildDoor2()
{
    return BuildDoor({"door2", 2800, StageLayout::Floor2, StageLayout::DrawnCliffZ, {130, 80, 60}, {220, 60, 30}});
}
