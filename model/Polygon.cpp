/*
 * Fills a polygon's corner and texture lists and copies its plain fields from another polygon or
 * from a record. A failed list allocation is turned into the program's own exception.
 */
#include "model/Polygon.h"

#include <new>

#include "app/exceptions/KeshException.h"
#include "model/LittleEndian.h"

// Stores the pointer as given, at the end of the outline, without a check for null or repeats.
void Polygon::AddVertex(Vertex* vertex)
{
    try {
        vertices.push_back(vertex);
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

// 0 is red and 1 is green; every other index gives blue.
float Polygon::GetColor(int i) const
{
    return i == 0 ? r : i == 1 ? g : b;
}

void Polygon::SetColor(float red, float green, float blue)
{
    r = red;
    g = green;
    b = blue;
}

void Polygon::AddTexCoord(float u, float v)
{
    try {
        texCoords.push_back(TexCoord{u, v});
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

void Polygon::CopyFrom(const Polygon& source)
{
    SetColor(source.r, source.g, source.b);
    a = source.a;
    texture = source.texture;
    responseMode = source.responseMode;
}

// Reads up to byte 63 without a length check, so the caller has to make sure of RecordLength
// bytes.
void Polygon::CopyFrom(const std::uint8_t* payload)
{
    SetColor(ReadF32(payload, 12), ReadF32(payload, 16), ReadF32(payload, 20));
    a = ReadF32(payload, 24);
    texture = RawTextureRef(ReadU32(payload, 28));
    responseMode = ReadI32(payload, 60);
}
