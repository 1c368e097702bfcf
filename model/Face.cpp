/*
 * Computes a triangle's normal from its corners and copies a face's surface fields from another
 * face or from a record. Both copies take the normal as given, so after a corner changes
 * ComputeNormal has to be called again.
 */
#include "model/Face.h"

#include <cmath>

#include "model/LittleEndian.h"
#include "model/Vertex.h"

void Face::ComputeNormal()
{
    // A face loaded without its vertex list has no corners to measure.
    if (!vertex[0] || !vertex[1] || !vertex[2])
        return;
    float p[3][3];
    for (int corner = 0; corner < 3; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            p[corner][axis] = vertex[corner]->GetCoord(axis);
    const float e1[3] = {p[0][0] - p[1][0], p[0][1] - p[1][1], p[0][2] - p[1][2]};
    const float e2[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    // The cross product e2 x e1 of the edges leaving corner 1. Corners (0,0,0), (1,0,0), (0,1,0)
    // give e1 = (-1,0,0), e2 = (-1,1,0) and the normal (0,0,1).
    float n[3] = {e2[1] * e1[2] - e2[2] * e1[1], e2[2] * e1[0] - e2[0] * e1[2], e2[0] * e1[1] - e2[1] * e1[0]};
    const float s = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // Corners on one line give a sum of 0; the normal then stays zero instead of being divided by
    // zero.
    if (s > 0) {
        const float scale = 1.0f / std::sqrt(s);
        for (float& component : n)
            component *= scale;
    }
    SetNormal(n[0], n[1], n[2]);
}

float Face::GetColor(int i) const
{
    // An index other than 0 or 1 answers blue.
    return i == 0 ? r : i == 1 ? g : b;
}

void Face::SetColor(float red, float green, float blue)
{
    r = red;
    g = green;
    b = blue;
}

void Face::SetTexCoord(int i, float u, float v)
{
    texCoord[i].u = u;
    texCoord[i].v = v;
}

void Face::SetNormal(float x, float y, float z)
{
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void Face::CopyFrom(const Face& source)
{
    SetColor(source.r, source.g, source.b);
    a = source.a;
    texture = source.texture;
    for (int i = 0; i < 3; ++i)
        texCoord[i] = source.texCoord[i];
    SetNormal(source.normal[0], source.normal[1], source.normal[2]);
}

void Face::CopyFrom(const std::uint8_t* payload)
{
    SetColor(ReadF32(payload, 16), ReadF32(payload, 20), ReadF32(payload, 24));
    a = ReadF32(payload, 28);
    texture = RawTextureRef(ReadU32(payload, 32));
    for (int i = 0; i < 3; ++i)
        SetTexCoord(i, ReadF32(payload, 36 + 8 * i), ReadF32(payload, 40 + 8 * i));
    SetNormal(ReadF32(payload, 60), ReadF32(payload, 64), ReadF32(payload, 68));
}
