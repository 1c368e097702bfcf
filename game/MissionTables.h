#pragma once

#include <cstdint>
#include <vector>

#include "game/MissionIds.h"

// The data files the mission loads and the numbers of its level.

struct ModelFile {
    ModelKey key;
    const char* file;
};
// In load order.
const std::vector<ModelFile>& MissionModels();
inline constexpr const char* FirstDoorFile = "resource\\model\\Door1.mdl";
inline constexpr const char* SecondDoorFile = "resource\\model\\Door2.mdl";

struct SoundFile {
    SoundId id;
    const char* file;
};
// In ascending id order.
const std::vector<SoundFile>& MissionSounds();

struct MusicFile {
    MusicId id;
    const char* file;
    bool loops;
};
// In ascending id order.
const std::vector<MusicFile>& MissionMusic();

struct StagePiece {
    const char* file;
    bool ladder;
    std::int32_t mode;
    std::int32_t subCell;
    std::int32_t aboveCell, aboveSubCell;  // ladders only
    std::int32_t belowCell, belowSubCell;
};
// In load order; every piece belongs to cell 0.
const std::vector<StagePiece>& StagePieces();
inline constexpr std::int32_t StageCell = 0;
// For each of the sub-cells 0 to 5, the positions in StagePieces() of its list's pieces.
const std::vector<std::vector<std::int32_t>>& StageSubCellLists();

// What a section's runner is and, for a gameplay section, its clear condition.
enum class RunnerKind { Splash, Opening, SceneOne, MissionTitle, Play, Ending };
struct RunnerRow {
    RunnerKind kind;
    bool setsKind, setsArea, setsX;
    std::int32_t clearKind;
    std::int32_t clearArea;
    float clearX;
};
// One row per section, 0 to 13.
const std::vector<RunnerRow>& SectionRunners();
inline constexpr std::int32_t SectionCount = 14;

struct KeyBinding {
    std::int32_t slot;
    std::int32_t keyCode;
};
const std::vector<KeyBinding>& FreeMoveKeys();
const std::vector<KeyBinding>& PlayerKeys();

// Where a gameplay section puts a fighter, and whether it is revived there at once.
struct Placement {
    std::int32_t section;
    ObjectKey key;
    float position[3];
    float forward[3];
    std::int32_t area;
    bool respawned;
};
// In the order they are carried out.
const std::vector<Placement>& Placements();
