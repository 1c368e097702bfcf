#pragma once

#include <cstdint>

#include "model/DefaultColor.h"
#include "model/TextureRef.h"

class Vertex;

// A (u, v) texture coordinate pair.
struct TexCoord {
    float u = 0;
    float v = 0;
};

// A triangle of a model or of a scene object's mesh.
class Face {
public:
    static constexpr std::uint32_t RecordLength = 72;

    virtual void ComputeNormal();
    virtual ~Face() = default;

    Vertex* GetVertex(int i) const { return vertex[i]; }
    void SetVertex(int i, Vertex* corner) { vertex[i] = corner; }
    float GetColor(int i) const;
    void SetColor(float red, float green, float blue);
    float GetAlpha() const { return a; }
    void SetAlpha(float alpha) { a = alpha; }
    TextureRef GetTexture() const { return texture; }
    void SetTexture(TextureRef reference) { texture = reference; }
    void GetTexCoord(int i, TexCoord& out) const { out = texCoord[i]; }
    void SetTexCoord(int i, float u, float v);
    float GetNormal(int i) const { return normal[i]; }
    void SetNormal(float x, float y, float z);
    std::uint8_t GetShadowMark() const { return shadowMark; }
    void SetShadowMark(std::uint8_t mark) { shadowMark = mark; }
    std::int32_t GetIndex() const { return index; }
    void SetIndex(std::int32_t i) { index = i; }
    std::int32_t GetTextureIndex() const { return textureIndex; }
    void SetTextureIndex(std::int32_t i) { textureIndex = i; }

    // Colour, alpha, texture reference, the three pairs and the normal; not the corners,
    // the mark or the indices.
    void CopyFrom(const Face& source);
    // The same fields from a face record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    Vertex* vertex[3] = {nullptr, nullptr, nullptr};
    float r = DefaultRed, g = DefaultGreen, b = DefaultBlue, a = 1;
    TextureRef texture = 0;
    TexCoord texCoord[3];
    float normal[3] = {0, 0, 0};
    std::uint8_t shadowMark = 1;
    std::int32_t index = -1;
    std::int32_t textureIndex = -1;
};
