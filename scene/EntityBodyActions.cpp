#include "scene/ActionState.h"
#include "scene/EntityBody.h"
#include "scene/StateSound.h"

ActionState* EntityBody::FindState(ActionId id) const
{
    auto entry = states.find(id);
    return entry == states.end() ? nullptr : entry->second;
}

StateSound* EntityBody::FindStateSound(ActionId id) const
{
    auto entry = sounds.find(id);
    return entry == sounds.end() ? nullptr : entry->second;
}

void EntityBody::SetAction(ActionId id)
{
    if (id == action)
        return;
    ActionState* next = FindState(id);
    // A held state issued again right after it was left goes on where it was; every other
    // entry into a state starts it from its first step.
    const bool restart =
        next && (next->IsOneShot() == 1 || (next->IsOneShot() == 0 && id != previousAction));
    if (restart) {
        stepIndex = 0;
        holdTimer.SetRunning(0);
        reachTimer.SetRunning(0);
    }
    state = next;
    if (currentSound)
        currentSound->SetPlayed(0);
    currentSound = FindStateSound(id);
    previousAction = action;
    action = id;
}
