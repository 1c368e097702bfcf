#pragma once

#include <cstdint>

#include "model/ElementArray.h"

class Bone;

// The bones of a model, indexed by bone index, with the index of the root.
class Skeleton {
public:
    std::int32_t GetBoneCount() const { return bones.Count(); }
    std::int32_t GetRootIndex() const { return rootIndex; }
    void SetRootIndex(std::int32_t index) { rootIndex = index; }
    void AllocBones(std::int32_t n) { bones.Alloc(n); }
    void SetBone(std::int32_t i, Bone* bone) { bones.Set(i, bone); }
    Bone* GetBone(std::int32_t i) const { return bones.Get(i); }

private:
    ElementArray<Bone*> bones{nullptr};
    std::int32_t rootIndex = 0;
};
