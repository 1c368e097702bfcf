/*
 * Compares each distance with the farthest one kept for that life and counts the decisions that
 * bring no gain.
 */
#include "scene/RunUpTracker.h"

#include "scene/Entity.h"

namespace {
// Less than a walking step moves in the shortest frame.
constexpr float MinimumGain = 0.1f;
}  // namespace

bool RunUpTracker::IsHeld(const Entity& entity, float distance, bool couldMove)
{
    auto [run, first] = runs.try_emplace(entity.GetLifeId(), Run{distance, 0});
    if (first)
        return false;
    if (!couldMove) {
        run->second.farthest = distance;
        return false;
    }
    // From 100, a distance of 100.05 is stale and leaves farthest at 100, so slow gains add up
    // until they pass 100.1.
    if (distance > run->second.farthest + MinimumGain) {
        run->second = Run{distance, 0};
        return false;
    }
    return ++run->second.stale >= HeldDecisions;
}

void RunUpTracker::Forget(const Entity& entity)
{
    runs.erase(entity.GetLifeId());
}
