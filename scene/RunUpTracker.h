#pragma once

#include <cstdint>
#include <map>

class Entity;

// Watches each enemy's run-up (backing away from its target before a jump kick) and tells when
// it has stopped gaining distance, as when it has backed into a wall. Records are kept by the
// enemy's life, so that neither a revived enemy nor a new one made where a destroyed one stood
// takes over an old record.
class RunUpTracker {
public:
    // Decisions in a row, each free to move, without a gain after which the run-up counts as held.
    static constexpr std::int32_t HeldDecisions = 8;

    // Records the distance at this decision; answers whether the run-up is held. A decision in
    // which the enemy could not move (hit, knocked down, busy) is not counted, and ground it
    // was carried meanwhile is neither its gain nor its loss.
    bool IsHeld(const Entity& entity, float distance, bool couldMove);
    void Forget(const Entity& entity);
    void Clear() { runs.clear(); }

private:
    struct Run {
        float farthest;
        std::int32_t stale;
    };
    std::map<std::uint64_t, Run> runs;
};
