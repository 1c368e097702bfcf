/*
 * Sets a bone key's transform part by part, or decodes it whole from a record whose length the
 * caller has checked.
 */
#include "model/BoneKey.h"

#include "model/LittleEndian.h"

void BoneKey::SetTranslation(float x, float y, float z)
{
    translation[0] = x;
    translation[1] = y;
    translation[2] = z;
}

void BoneKey::SetRotation(float x, float y, float z, float w)
{
    rotation[0] = x;
    rotation[1] = y;
    rotation[2] = z;
    rotation[3] = w;
}

void BoneKey::CopyFrom(const std::uint8_t* payload)
{
    bone = ReadI32(payload, 4);
    SetTranslation(ReadF32(payload, 8), ReadF32(payload, 12), ReadF32(payload, 16));
    SetRotation(ReadF32(payload, 20), ReadF32(payload, 24), ReadF32(payload, 28), ReadF32(payload, 32));
    // The scale floats lie at 36, 40 and 44, so the last read ends at byte 48.
    for (int i = 0; i < 3; ++i)
        scale[i] = ReadF32(payload, 36 + 4 * i);
}
