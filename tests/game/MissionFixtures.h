#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/ControllerMap.h"
#include "game/Mission.h"
#include "model/ModelData.h"
#include "platform/Handles.h"

// Small stand-ins for the game's data files, written under a temporary folder that becomes
// the working directory while the object lives, so that the game's relative resource paths
// find them.
class MissionFiles {
public:
    MissionFiles();
    ~MissionFiles();
    MissionFiles(const MissionFiles&) = delete;
    MissionFiles& operator=(const MissionFiles&) = delete;

    // Writes a model under the game's name for it ("resource\\model\\Door1.mdl").
    void WriteModel(const char* gameName, const ModelData& data);
    // Every model and stage piece the mission loads; each stage piece is told apart by the x
    // of its first corner, 10 times its position in the stage table.
    void WriteAll();

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// A one-bone model with a triangle, a texture of its own colour, and animations of the given
// names in that order, each of five key frames.
ModelData FighterData(const std::vector<std::string>& animations, std::uint8_t colour);
// A model with one polygon switch of `variants` variants and a texture.
ModelData VariantData(int variants, std::uint8_t colour);
// The animations each character model carries, in the order the files hold them.
std::vector<std::string> PlayerAnimations();
std::vector<std::string> EnemyAnimations();
std::vector<std::string> MonsterAnimations();

// The one hidden GL window of the test process (offscreen unless a video driver is set).
inline constexpr int TestWindowWidth = 64;
inline constexpr int TestWindowHeight = 48;
WindowHandle TestWindow();

class ModelToolkit;

// Gives back what a run made and the factory does not destroy by itself: the objects (a
// door's own model with it), the controllers with their brain, and the models of the map.
void ReleaseRun(ObjectMap& objects, ControllerMap& controllers, Mission::ModelMap& models, ModelToolkit& toolkit);
