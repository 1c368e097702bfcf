#include "physics/MotionController.h"

#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/Entity.h"

void MotionController::StepSequence(Entity* entity)
{
    if (!entity)
        return;
    EntityBody& body = entity->GetBody();
    ActionState* state = body.GetCurrentState();
    if (!state)
        return;
    std::int32_t index = body.GetStepIndex();
    ActionStep* step = state->GetStep(index);
    if (!step) {
        // A state without steps (or an index past them) has nothing to play: it ends at once.
        body.SetStepIndex(0);
        body.SetAction(Action::None);
        return;
    }
    if (step != body.GetCurrentStep()) {
        body.SetPreviousStep(body.GetCurrentStep() ? body.GetCurrentStep() : step);
        body.SetCurrentStep(step);
    }
    const bool done =
        RunStepPhases(entity, static_cast<float>(step->GetReachMs()), static_cast<float>(step->GetHoldMs()));
    if (done) {
        ++index;
        if (index > state->GetStepCount() - 1) {
            if (state->IsOneShot() == 1)
                body.SetAction(Action::None);
            index = 0;
        }
        body.SetStepIndex(index);
    }
    // A held state lasts only while its action is issued again before the next step.
    if (state->IsOneShot() == 0)
        body.SetAction(Action::None);
}

bool MotionController::RunStepPhases(Entity* entity, float reachMs, float holdMs)
{
    if (!entity)
        return false;
    EntityBody& body = entity->GetBody();
    ProgressTimer& reach = *body.GetReachTimer();
    Countdown& hold = *body.GetHoldTimer();
    if (reachMs == 0.0f && reach.IsRunning())
        reach.SetRunning(0);
    if (holdMs == 0.0f && hold.IsRunning())
        hold.SetRunning(0);
    // A step with no time to reach and none to hold is done as soon as it is played.
    if (reachMs <= 0.0f && holdMs <= 0.0f) {
        reach.SetRunning(0);
        hold.SetRunning(0);
        return true;
    }

    bool done = false;
    if (!hold.IsRunning() && reachMs > 0.0f && !reach.IsRunning()) {
        reach.Start(reachMs);
    } else if (!hold.IsRunning() && reachMs > 0.0f && reach.IsRunning() && reach.GetElapsed() >= reach.GetDuration()) {
        reach.SetRunning(0);
        done = holdMs <= 0.0f;
    }
    if (!reach.IsRunning() && holdMs > 0.0f && !hold.IsRunning()) {
        hold.Start(holdMs);
        return done;
    }
    if (!reach.IsRunning() && holdMs > 0.0f && hold.IsRunning() && hold.GetElapsed() >= hold.GetDuration()) {
        hold.SetRunning(0);
        done = true;
    }
    return done;
}
