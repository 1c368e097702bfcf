#pragma once

#include <cstdint>
#include <map>

class Entity;

// Watches each enemy's run-up (backing away from its target before a jump kick) and tells when
// it has stopped gaining distance, as when it has backed into a wall.
class RunUpTracker {
public:
    // Decisions in a row without a gain after which the run-up counts as held.
    static constexpr std::int32_t HeldDecisions = 8;

    // Records the distance at this decision; answers whether the run-up is held.
    bool IsHeld(const Entity* entity, float distance);
    void Forget(const Entity* entity) { runs.erase(entity); }
    void Clear() { runs.clear(); }

private:
    struct Run {
        float farthest;
        std::int32_t stale;
    };
    std::map<const Entity*, Run> runs;
};
