#pragma once

#include <cstdint>
#include <vector>

class ActionStep;

// What an entity shows while an action lasts: its timed steps in order. A one-shot state
// plays them once and ends the action; a held one lasts while its action is issued again.
// The state owns its step array, not the steps.
class ActionState {
public:
    ActionState() = default;
    ActionState(const ActionState&) = delete;
    ActionState& operator=(const ActionState&) = delete;

    // Replaces the step array by n empty entries (a negative n gives none).
    void AllocSteps(std::int32_t n);
    // Indices outside 0 .. count - 1 are ignored.
    void SetStep(std::int32_t i, ActionStep* step);
    // Null for an index outside 0 .. count - 1 and for an entry not yet set.
    ActionStep* GetStep(std::int32_t i) const;
    std::int32_t GetStepCount() const { return static_cast<std::int32_t>(steps.size()); }
    void SetOneShot(std::uint8_t value) { oneShot = value; }
    std::uint8_t IsOneShot() const { return oneShot; }

private:
    std::vector<ActionStep*> steps;
    std::uint8_t oneShot = 1;
};
