/*
 * Builds two ModelData values in code, without reading a file. Both builders add vertices first
 * and then name them by index in faces and polygons. The rigged one also keeps the indices
 * returned for textures, bones and polygons, so that later parts can be linked to them. The two
 * helpers supply its pixels and bone keys.
 */
#include "tests/model/SampleModels.h"

namespace {

// Four bytes per pixel, row after row. The first byte switches between seed and 255 with the
// parity of column plus row, so 3 by 1 with seed 99 gives 99, 255, 99, while the second byte
// counts 99, 100, 101.
std::vector<std::uint8_t> Checker(std::uint32_t width, std::uint32_t height, std::uint8_t seed)
{
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t i = 0; i < width * height; ++i) {
        const std::uint8_t shade = static_cast<std::uint8_t>(((i % width + i / width) % 2) ? 255 : seed);
        pixels.insert(pixels.end(), {shade, static_cast<std::uint8_t>(seed + i), 0, 255});
    }
    return pixels;
}

// The angle goes into the rotation unconverted, and the last two components sum to 1: 0.4 is
// stored as 0.4 and 0.6.
BoneKeyData Key(float tx, float ty, float tz, float angle)
{
    BoneKeyData key;
    key.translation[0] = tx;
    key.translation[1] = ty;
    key.translation[2] = tz;
    key.rotation[2] = angle;
    key.rotation[3] = 1.0f - angle;
    key.scale[1] = 1.5f;
    return key;
}

}  // namespace

ModelData RiggedSampleModel()
{
    ModelData data;
    const std::int32_t skin = data.AddTexture("skin.bmp", 2, 2, Checker(2, 2, 10));
    const std::int32_t cloth = data.AddTexture("cloth.bmp", 3, 1, Checker(3, 1, 99));

    const float corners[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0.5f, 3, 0.5f}, {-1, 1, 1}};
    for (const auto& c : corners)
        data.AddVertex(c[0], c[1], c[2]);
    data.vertices[2].normal[2] = 1;

    const std::int32_t hips = data.AddBone("hips", -1, 0, 1, 0);
    const std::int32_t chest = data.AddBone("chest", hips, 0, 2, 0);
    const std::int32_t arm = data.AddBone("arm", hips, -1, 1, 0);
    // The weights of a bound vertex add up to 1, split over two bones for vertices 1 and 4. Vertex
    // 3 is bound to no bone.
    data.BindVertex(0, hips, 1);
    data.BindVertex(1, hips, 0.25f);
    data.BindVertex(1, chest, 0.75f);
    data.BindVertex(2, chest, 1);
    data.BindVertex(4, chest, 0.5f);
    data.BindVertex(4, arm, 0.5f);
    data.BindVertex(5, arm, 1);

    const std::int32_t textured = data.AddFace(0, 1, 2, skin);
    data.faces[textured].texCoords[1] = {1, 0};
    data.faces[textured].texCoords[2] = {1, 1};
    data.faces[textured].normal[2] = 1;
    const std::int32_t plain = data.AddFace(0, 2, 3);
    data.faces[plain].color = {0.5f, 0.25f, 0.125f, 0.75f};
    data.AddFace(3, 2, 4, cloth);

    data.AddPolygon({0, 1, 2, 3}, skin, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const std::int32_t open = data.AddPolygon({2, 4, 3});
    data.polygons[open].responseMode = 1;
    const std::int32_t shut = data.AddPolygon({2, 4, 5, 3}, cloth, {{0, 0}, {0.5f, 0}, {1, 1}, {0, 1}});
    data.polygons[shut].color = {1, 0, 0, 1};
    data.AddSwitch(open, {open, shut});

    // One inner list per frame, with its keys in the order the bones were added. The walk ends on
    // the keys it starts with.
    data.AddAnimation("walk", {{{Key(0, 0, 0, 0), Key(0, 1, 0, 0.1f), Key(-1, 0, 0, 0)}},
                               {{Key(0, 0.5f, 0, 0.2f), Key(0, 1, 0, 0.3f), Key(-1, 0, 0, 0.4f)}},
                               {{Key(0, 0, 0, 0), Key(0, 1, 0, 0.1f), Key(-1, 0, 0, 0)}}});
    data.AddAnimation("punch", {{{Key(0, 0, 0, 0), Key(0, 1, 0, 0), Key(-2, 0, 1, 0.5f)}}});
    return data;
}

// The same square is described twice, as two triangles that share the diagonal from vertex 0 to 2
// and as one polygon of four corners.
ModelData PlainSampleModel()
{
    ModelData data;
    data.AddVertex(-10, 0, -10);
    data.AddVertex(10, 0, -10);
    data.AddVertex(10, 0, 10);
    data.AddVertex(-10, 0, 10);
    data.AddFace(0, 1, 2);
    data.AddFace(0, 2, 3);
    const std::int32_t floor = data.AddPolygon({0, 1, 2, 3});
    data.polygons[floor].responseMode = 0;
    return data;
}
