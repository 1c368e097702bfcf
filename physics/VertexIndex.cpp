/*
 * Looks a point up one coordinate at a time through nested maps, leaving slot unchanged on a miss.
 */
#include "physics/VertexIndex.h"

#include <cmath>

bool VertexIndex::KeyLess::operator()(float a, float b) const
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

bool VertexIndex::Find(float x, float y, float z, std::int32_t& slot) const
{
    auto xs = byX.find(x);
    if (xs == byX.end())
        return false;
    auto ys = xs->second.find(y);
    if (ys == xs->second.end())
        return false;
    auto zs = ys->second.find(z);
    if (zs == ys->second.end())
        return false;
    slot = zs->second;
    return true;
}

void VertexIndex::Enter(float x, float y, float z, std::int32_t slot)
{
    // The subscripts create missing x and y levels; emplace does nothing when z is already there.
    byX[x][y].emplace(z, slot);
}
