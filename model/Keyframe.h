#pragma once

#include <cstdint>

#include "model/ElementArray.h"

class BoneKey;

// The pose of every bone at one moment, keys indexed by bone index; also a scene object's
// live pose, whose keys are joints.
class Keyframe {
public:
    static constexpr std::uint32_t RecordLength = 12;

    void AllocKeys(std::int32_t n) { keys.Alloc(n); }
    void SetKey(std::int32_t i, BoneKey* key) { keys.Set(i, key); }
    // Stores the key at the slot of its own bone.
    void PutKey(BoneKey* key);
    std::int32_t GetKeyCount() const { return keys.Count(); }
    BoneKey* GetKey(std::int32_t i) const { return keys.Get(i); }
    std::int32_t GetIndex() const { return index; }
    void SetIndex(std::int32_t i) { index = i; }

    // The index from a keyframe record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    ElementArray<BoneKey*> keys{nullptr};
    std::int32_t index = -1;
};
