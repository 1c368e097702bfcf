/*
 * Files keys by bone index; a key whose bone lies outside the array is dropped.
 */
#include "model/Keyframe.h"

#include "model/BoneKey.h"
#include "model/LittleEndian.h"

void Keyframe::PutKey(BoneKey* key)
{
    keys.Set(key->GetBone(), key);
}

void Keyframe::CopyFrom(const std::uint8_t* payload)
{
    index = ReadI32(payload, 8);
}
