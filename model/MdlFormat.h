#pragma once

#include <cstdint>

// The kinds of the records of a model file after its first record.
enum class MdlRecordKind : std::int16_t {
    Bone = 0,
    BoneName = 1,
    BoneChildren = 2,
    BoneVertices = 3,
    Vertex = 4,
    Face = 5,
    Polygon = 6,
    VertexList = 7,
    TexCoords = 8,
    PolygonSwitch = 9,
    PolygonVariant = 10,
    SwitchVariants = 11,
    SwitchBase = 12,
    VariantPolygon = 13,
    Animation = 14,
    AnimationName = 15,
    Keyframe = 16,
    BoneKey = 17,
    AnimationKeyframes = 18,
    KeyframeBoneKeys = 19,
    Texture = 20,
    TextureName = 21,
    TexturePixels = 22,
};

inline constexpr std::int16_t LastMdlRecordKind = 22;

// The first record's payload: type at 0, version at 4, total file size (u32) at 12.
inline constexpr char MdlFileType[4] = {'M', 'D', 'L', '\0'};
inline constexpr char MdlFileVersion[4] = {'4', '.', '0', '\0'};
inline constexpr std::uint32_t MdlHeaderPayloadLength = 16;
inline constexpr std::uint32_t MdlTypeOffset = 0;
inline constexpr std::uint32_t MdlVersionOffset = 4;
inline constexpr std::uint32_t MdlSizeOffset = 12;
