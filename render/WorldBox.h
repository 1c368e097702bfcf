#pragma once

#include <algorithm>
#include <limits>

// An axis-aligned box in world coordinates grown point by point; empty until the first point.
struct WorldBox {
    float low[3] = {Far, Far, Far};
    float high[3] = {-Far, -Far, -Far};

    void Clear() { *this = WorldBox(); }
    void Add(float x, float y, float z)
    {
        low[0] = std::min(low[0], x), low[1] = std::min(low[1], y), low[2] = std::min(low[2], z);
        high[0] = std::max(high[0], x), high[1] = std::max(high[1], y), high[2] = std::max(high[2], z);
    }
    bool IsEmpty() const { return !(low[0] <= high[0] && low[1] <= high[1] && low[2] <= high[2]); }

private:
    static constexpr float Far = std::numeric_limits<float>::infinity();
};
