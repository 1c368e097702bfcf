#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ControllerMap.h"
#include "game/FrameStatus.h"
#include "game/MissionServices.h"
#include "game/RunArgs.h"
#include "platform/Handles.h"
#include "render/ObjectMap.h"
#include "render/Renderer.h"

class KeyboardDevice;
class Mission;
class SectionRunner;

namespace bench {

class ScriptedKeys;

// The mission's busiest gameplay section, prepared as the mission prepares it (every section
// before it in order), with the player's keys from the script and the enemies' real brains.
// Needs a live GameSession and a window with a GL pixel format.
class GameScene {
public:
    // Section 8: the player, three enemies and a closing door.
    static constexpr std::int32_t BusiestSection = 8;

    // Null with the reason when the mission cannot be prepared.
    static std::unique_ptr<GameScene> Prepare(WindowHandle window, int width, int height, std::string& why);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // One gameplay step with the script's keys of that step; drawn by the game's renderer,
    // or by a renderer that draws nothing.
    FrameStatus Step(bool draw);
    // The same, drawn by the given renderer.
    FrameStatus StepDrawnBy(Renderer* drawing);
    std::int64_t StepsTaken() const { return steps; }

    // Draws every object's shadow again (true) or none (false).
    void SetShadows(bool on);
    // Each object's position in ascending key order, then the viewer's.
    std::vector<std::array<float, 3>> Positions() const;
    TexturedRenderer& GameRenderer() { return *services.renderer; }

private:
    GameScene() = default;

    MissionServices services;
    RunArgs args;
    Renderer blank;  // draws nothing
    ObjectMap objects;
    ControllerMap controllers;
    std::vector<std::uint8_t> shadows;  // each object's own setting, by key order
    ScriptedKeys* keys = nullptr;
    std::unique_ptr<KeyboardDevice> keyboard;
    Mission* mission = nullptr;
    SectionRunner* runner = nullptr;
    std::int64_t steps = 0;
};

}  // namespace bench
