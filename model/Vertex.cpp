/*
 * Fills a vertex by field group; both copies share the position and normal setters, and neither
 * touches the extruded point or its valid flag.
 */
#include "model/Vertex.h"

#include "model/LittleEndian.h"

float Vertex::GetCoord(int i) const
{
    switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    // Any index other than 0 to 2 gives w, so no index reads out of bounds.
    default: return w;
    }
}

void Vertex::SetPosition(float px, float py, float pz, float pw)
{
    x = px;
    y = py;
    z = pz;
    w = pw;
}

void Vertex::SetNormal(float nx, float ny, float nz)
{
    normal[0] = nx;
    normal[1] = ny;
    normal[2] = nz;
}

void Vertex::SetExtruded(double ex, double ey, double ez)
{
    extruded[0] = ex;
    extruded[1] = ey;
    extruded[2] = ez;
}

void Vertex::CopyFrom(const Vertex& source)
{
    SetPosition(source.x, source.y, source.z, source.w);
    SetNormal(source.normal[0], source.normal[1], source.normal[2]);
    for (int i = 0; i < 4; ++i) {
        boneIndex[i] = source.boneIndex[i];
        weight[i] = source.weight[i];
    }
}

void Vertex::CopyFrom(const std::uint8_t* payload)
{
    SetPosition(ReadF32(payload, 0), ReadF32(payload, 4), ReadF32(payload, 8), ReadF32(payload, 12));
    SetNormal(ReadF32(payload, 16), ReadF32(payload, 20), ReadF32(payload, 24));
    // Four bone indices, then four weights: slot 3 reads bytes 40 and 56, so the last read ends at
    // byte 60, which is RecordLength.
    for (int i = 0; i < 4; ++i) {
        boneIndex[i] = ReadI32(payload, 28 + 4 * i);
        weight[i] = ReadF32(payload, 44 + 4 * i);
    }
}
