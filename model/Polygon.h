/*
 * Holds one polygon's outline, colour, texture reference and texture coordinates. The corners are
 * pointers to vertices that live elsewhere, while the coordinate pairs are stored by value.
 * Corners and pairs are separate lists matched by position, and nothing here keeps their lengths
 * equal, so code that changes one has to see to the other.
 */
#pragma once

#include <cstdint>
#include <list>

#include "model/DefaultColor.h"
#include "model/Face.h"
#include "model/TextureRef.h"

class Vertex;

// An outline of any number of corners, with one (u, v) pair per corner when textured.
class Polygon {
public:
    // The last field read is the response mode at 60, whose four bytes end at 64.
    static constexpr std::uint32_t RecordLength = 64;

    using VertexIterator = std::list<Vertex*>::const_iterator;
    using TexCoordIterator = std::list<TexCoord>::const_iterator;

    // The iterators do not let the list be changed, but the vertices they lead to can be. Adding a
    // corner leaves them valid, as the container is a std::list.
    VertexIterator VerticesBegin() const { return vertices.begin(); }
    VertexIterator VerticesEnd() const { return vertices.end(); }
    std::int32_t GetVertexCount() const { return static_cast<std::int32_t>(vertices.size()); }
    void AddVertex(Vertex* vertex);
    // Forgets the corners without destroying the vertices.
    void ClearVertices() { vertices.clear(); }

    float GetColor(int i) const;
    // Leaves alpha alone, which has its own setter.
    void SetColor(float red, float green, float blue);
    float GetAlpha() const { return a; }
    void SetAlpha(float alpha) { a = alpha; }
    TextureRef GetTexture() const { return texture; }
    void SetTexture(TextureRef reference) { texture = reference; }
    std::int32_t GetResponseMode() const { return responseMode; }
    void SetResponseMode(std::int32_t mode) { responseMode = mode; }

    void AddTexCoord(float u, float v);
    TexCoordIterator TexCoordsBegin() const { return texCoords.begin(); }
    TexCoordIterator TexCoordsEnd() const { return texCoords.end(); }
    std::int32_t GetTexCoordCount() const { return static_cast<std::int32_t>(texCoords.size()); }
    void FreeTexCoords() { texCoords.clear(); }

    std::int32_t GetIndex() const { return index; }
    void SetIndex(std::int32_t i) { index = i; }
    std::int32_t GetTextureIndex() const { return textureIndex; }
    void SetTextureIndex(std::int32_t i) { textureIndex = i; }

    // Colour, alpha, texture reference and response mode; not the outline, pairs or indices.
    void CopyFrom(const Polygon& source);
    // The same fields from a polygon record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    // Not owned: a vertex has to outlive its use through this list.
    std::list<Vertex*> vertices;
    float r = DefaultRed, g = DefaultGreen, b = DefaultBlue, a = 1;
    // 0 until set, the same value the model writer stores for a polygon without a texture.
    TextureRef texture = 0;
    std::list<TexCoord> texCoords;
    std::int32_t responseMode = -1;
    // Both indices are -1 until set, and copying from another polygon or a record leaves them as
    // they are.
    std::int32_t index = -1;
    std::int32_t textureIndex = -1;
};
