#include "scene/RunUpTracker.h"

namespace {
// Less than a walking step moves in the shortest frame.
constexpr float MinimumGain = 0.1f;
}  // namespace

bool RunUpTracker::IsHeld(const Entity* entity, float distance)
{
    auto [run, first] = runs.try_emplace(entity, Run{distance, 0});
    if (first)
        return false;
    if (distance > run->second.farthest + MinimumGain) {
        run->second = Run{distance, 0};
        return false;
    }
    return ++run->second.stale >= HeldDecisions;
}
