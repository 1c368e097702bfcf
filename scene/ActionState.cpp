/*
 * Keeps an action's steps in an array of fixed length, which AllocSteps must size before SetStep
 * can store anything.
 */
#include "scene/ActionState.h"

#include <new>

#include "app/exceptions/KeshException.h"

void ActionState::AllocSteps(std::int32_t n)
{
    // Swapping releases the old storage too, and leaves no steps if the allocation fails.
    std::vector<ActionStep*>().swap(steps);
    if (n <= 0)
        return;
    try {
        steps.assign(static_cast<std::size_t>(n), nullptr);
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

void ActionState::SetStep(std::int32_t i, ActionStep* step)
{
    if (i >= 0 && i < GetStepCount())
        steps[static_cast<std::size_t>(i)] = step;
}

ActionStep* ActionState::GetStep(std::int32_t i) const
{
    if (i < 0 || i >= GetStepCount())
        return nullptr;
    return steps[static_cast<std::size_t>(i)];
}
