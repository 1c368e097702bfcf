#pragma once

#include <cstdint>
#include <map>

#include "scene/BlinkTimer.h"
#include "scene/SceneIds.h"
#include "scene/StepTimers.h"

class ActionState;
class ActionStep;
class BodyVolume;
class StateSound;

// Where an entity is, how it is turned, how big it is, what it is doing and which collider
// follows it. The body does not own its states, cues or volume.
class EntityBody {
public:
    using StateTable = std::map<ActionId, ActionState*>;
    using SoundTable = std::map<ActionId, StateSound*>;

    // Placement; an unchanged position is ignored (the previous position stays).
    void SetPosition(float x, float y, float z);
    float GetPosition(std::int32_t i) const { return position[i]; }
    float GetPreviousPosition(std::int32_t i) const { return previousPosition[i]; }
    // Stores normalised copies; the volume is told the axes as given.
    void SetAxes(const float* forward, const float* left, const float* up);
    float GetForward(std::int32_t i) const { return forward[i]; }
    float GetLeft(std::int32_t i) const { return left[i]; }
    float GetUp(std::int32_t i) const { return up[i]; }
    void SetSizeAndPosition(const float* at, float newWidth, float newHeight);
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    void SetVolume(BodyVolume* collider) { volume = collider; }
    BodyVolume* GetVolume() const { return volume; }

    // The action and its step.
    void SetAction(ActionId id);
    ActionId GetAction() const { return action; }
    ActionId GetPreviousAction() const { return previousAction; }
    std::int32_t GetStepIndex() const { return stepIndex; }
    void SetStepIndex(std::int32_t index) { stepIndex = index; }
    ActionState* GetCurrentState() const { return state; }
    ActionStep* GetPreviousStep() const { return previousStep; }
    ActionStep* GetCurrentStep() const { return currentStep; }
    void SetPreviousStep(ActionStep* step) { previousStep = step; }
    void SetCurrentStep(ActionStep* step) { currentStep = step; }
    ProgressTimer* GetReachTimer() { return &reachTimer; }
    Countdown* GetHoldTimer() { return &holdTimer; }
    BlinkTimer* GetBlinkTimer() { return &blink; }
    StateSound* GetCurrentSound() const { return currentSound; }

    // The state and cue tables, iterated in ascending id order.
    void SetState(ActionId id, ActionState* entry) { states[id] = entry; }
    void SetStateSound(ActionId id, StateSound* cue) { sounds[id] = cue; }
    ActionState* FindState(ActionId id) const;
    StateSound* FindStateSound(ActionId id) const;
    StateTable::const_iterator StatesBegin() const { return states.begin(); }
    StateTable::const_iterator StatesEnd() const { return states.end(); }
    SoundTable::const_iterator SoundsBegin() const { return sounds.begin(); }
    SoundTable::const_iterator SoundsEnd() const { return sounds.end(); }

private:
    StateTable states;
    ActionId previousAction = Action::None;
    ActionId action = Action::None;
    std::int32_t stepIndex = 0;
    ActionState* state = nullptr;
    ActionStep* previousStep = nullptr;
    ActionStep* currentStep = nullptr;
    float previousPosition[3] = {0.0f, 0.0f, 0.0f};
    float position[3] = {0.0f, 0.0f, 0.0f};
    float width = 60.0f;
    float height = 120.0f;
    float forward[3] = {0.0f, 0.0f, 1.0f};
    float left[3] = {1.0f, 0.0f, 0.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    BodyVolume* volume = nullptr;
    ProgressTimer reachTimer;
    Countdown holdTimer;
    BlinkTimer blink;
    SoundTable sounds;
    StateSound* currentSound = nullptr;
};

// On a ladder: climbing, or holding still where the climb was let go.
inline bool IsClimbing(const EntityBody& body)
{
    return body.GetAction() == Action::Climb ||
           (body.GetAction() == Action::None && body.GetPreviousAction() == Action::Climb);
}
