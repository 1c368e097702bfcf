/*
 * Pairs a name with a fixed-length array of keyframe pointers. AllocKeyframes has to come before
 * SetKeyframe, which ignores an index outside the array.
 */
#pragma once

#include <cstdint>

#include "model/ElementArray.h"
#include "model/OwnedString.h"

class Keyframe;

// A named sequence of keyframes, indexed by keyframe index.
class Animation {
public:
    const char* GetName() const { return name.Get(); }
    void SetName(const char* text) { name.Set(text); }
    void AllocKeyframes(std::int32_t n) { keyframes.Alloc(n); }
    void SetKeyframe(std::int32_t i, Keyframe* keyframe) { keyframes.Set(i, keyframe); }
    std::int32_t GetKeyframeCount() const { return keyframes.Count(); }
    Keyframe* GetKeyframe(std::int32_t i) const { return keyframes.Get(i); }

private:
    OwnedString name;
    // Bare pointers: replacing the array does not destroy the keyframes.
    ElementArray<Keyframe*> keyframes{nullptr};
};
