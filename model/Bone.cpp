/*
 * Decodes the fixed fields of a bone record; the name, children and vertices stay as they were.
 */
#include "model/Bone.h"

#include "model/LittleEndian.h"

void Bone::SetPosition(float x, float y, float z)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void Bone::CopyFrom(const std::uint8_t* payload)
{
    index = ReadI32(payload, 4);
    parent = ReadI32(payload, 8);
    SetPosition(ReadF32(payload, 12), ReadF32(payload, 16), ReadF32(payload, 20));
}
