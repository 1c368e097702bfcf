#pragma once

#include <cstdint>
#include <vector>

#include "game/MissionIds.h"
#include "scene/SceneIds.h"

// One timed key pose of a state: the animation it names, the key frame, reach and hold.
struct StepRow {
    const char* animation;
    std::int32_t keyFrame;
    std::int32_t reachMs;
    std::int32_t holdMs;
};

// One action state: its id, whether it lasts only while issued again, and its steps.
struct StateRow {
    ActionId id;
    bool held;
    std::vector<StepRow> steps;
};

// One sound cue: the action that starts the effect.
struct CueRow {
    ActionId action;
    SoundId sound;
    bool repeatable;
};

// The hold of a last pose that lasts until something else changes the action.
inline constexpr std::int32_t EndlessHoldMs = 276447232;

// The repertoires, each in build order.
const std::vector<StateRow>& PlayerStates();
const std::vector<CueRow>& PlayerCues();
const std::vector<StateRow>& EnemyStates();
const std::vector<CueRow>& EnemyCues();
const std::vector<StateRow>& MonsterStates();
const std::vector<StateRow>& DoorStates();
const std::vector<CueRow>& DoorCues();
const std::vector<StateRow>& OpeningStates();
const std::vector<StateRow>& SceneOneStates();
