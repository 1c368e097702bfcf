#pragma once

#include <cstdint>
#include <map>

// The de-duplicating index of a mesh collider's points: x, then y, then z, each an exact
// float key, to a vertex slot. Keys compare as floats (so -0 and +0 are one key); all
// not-a-number keys count as one key that sorts last, which keeps the maps ordered.
class VertexIndex {
public:
    // True with the stored slot when the point has been entered.
    bool Find(float x, float y, float z, std::int32_t& slot) const;
    // Enters the point under the slot (-1 too); a point entered already keeps its slot.
    void Enter(float x, float y, float z, std::int32_t slot);

private:
    struct KeyLess {
        bool operator()(float a, float b) const;
    };
    using ZMap = std::map<float, std::int32_t, KeyLess>;
    using YMap = std::map<float, ZMap, KeyLess>;
    std::map<float, YMap, KeyLess> byX;
};
