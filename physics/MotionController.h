#pragma once

#include "app/facade/EngineInterface.h"

class Entity;

// The motion interface: plays an entity's action state and moves it by its motion records.
class MotionControllerBase {
public:
    virtual void ApplyMotion(Entity* entity) { (void)entity; }
    virtual void StepSequence(Entity* entity) { (void)entity; }
    virtual ~MotionControllerBase() = default;
};

// The stateless motion service: everything it reads and writes belongs to the entity. Position
// and axes go through the entity's virtual operations, so a camera body moves its camera.
class MotionController : public MotionControllerBase, public EngineInterface {
public:
    MotionController() = default;
    ~MotionController() override = default;

    // Moves the entity by its move and vertical records (both from the same start) and turns
    // its axes by its turn record, over the time its clocks have advanced.
    void ApplyMotion(Entity* entity) override;
    // Plays the current step of the current action state and moves on when it is done.
    void StepSequence(Entity* entity) override;
    // The reach phase and then the hold phase of the current step; true in the frame the step
    // is done.
    bool RunStepPhases(Entity* entity, float reachMs, float holdMs);
};
