#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/DefaultColor.h"
#include "model/Face.h"

// A model described by plain values, for the model writer. Elements refer to each other by
// their positions in these lists; -1 means none.

struct ColorData {
    float r = DefaultRed, g = DefaultGreen, b = DefaultBlue, a = 1;
};

struct VertexData {
    float position[4] = {0, 0, 0, 1};
    float normal[3] = {0, 0, 0};
    // Bone indices, -1 for an unused slot, each with its weight.
    std::int32_t bones[4] = {-1, -1, -1, -1};
    float weights[4] = {0, 0, 0, 0};
};

struct FaceData {
    std::int32_t corners[3] = {0, 0, 0};
    ColorData color;
    std::int32_t texture = -1;
    TexCoord texCoords[3];
    float normal[3] = {0, 0, 0};
};

struct PolygonData {
    std::vector<std::int32_t> corners;
    ColorData color;
    // Only a textured polygon keeps its (u, v) pairs, one per corner.
    std::int32_t texture = -1;
    std::vector<TexCoord> texCoords;
    std::int32_t responseMode = -1;
};

// A polygon switch: the polygon shown by default and one polygon per variant slot.
struct SwitchData {
    std::int32_t basePolygon = 0;
    std::vector<std::int32_t> variants;
};

struct BoneData {
    std::string name;
    // The parent bone's index; -1 for the root.
    std::int32_t parent = -1;
    float position[3] = {0, 0, 0};
};

struct BoneKeyData {
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    float scale[3] = {1, 1, 1};
};

// keys[i] is the key of bone i.
struct KeyframeData {
    std::vector<BoneKeyData> keys;
};

struct AnimationData {
    std::string name;
    std::vector<KeyframeData> keyframes;
};

struct TextureData {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width x height x 4 bytes, RGBA, rows in stored order.
    std::vector<std::uint8_t> pixels;
};

struct ModelData {
    std::vector<VertexData> vertices;
    std::vector<FaceData> faces;
    std::vector<PolygonData> polygons;
    std::vector<SwitchData> switches;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;
    std::vector<TextureData> textures;

    // Each appends one element and answers its index.
    std::int32_t AddVertex(float x, float y, float z);
    std::int32_t AddFace(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t texture = -1);
    std::int32_t AddPolygon(std::vector<std::int32_t> corners, std::int32_t texture = -1,
                            std::vector<TexCoord> texCoords = {});
    std::int32_t AddSwitch(std::int32_t basePolygon, std::vector<std::int32_t> variants);
    std::int32_t AddBone(std::string name, std::int32_t parent, float x, float y, float z);
    std::int32_t AddAnimation(std::string name, std::vector<KeyframeData> keyframes);
    std::int32_t AddTexture(std::string name, std::uint32_t width, std::uint32_t height,
                            std::vector<std::uint8_t> pixels);
    // Binds a vertex to a bone in its first free slot.
    void BindVertex(std::int32_t vertex, std::int32_t bone, float weight);
};
