/*
 * Builds a playable section of the mission outside the game's own loop and advances it one step
 * per call. Prepare fills the services, loads the mission, and binds the run arguments to the
 * scene's own maps and keyboard. Step and StepDrawnBy then feed the scripted keys for the current
 * step number to the section's runner, differing only in which renderer is used. SetShadows and
 * Positions walk the same object map between steps.
 */
#include "tools/bench/GameScene.h"

#include <cstdlib>
#include <exception>
#include <iterator>

#include "app/EngineWiring.h"
#include "app/facade/EngineFacade.h"
#include "game/Mission.h"
#include "audio/SoundSystem.h"
#include "game/SectionRunner.h"
#include "render/ModelToolkit.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "scene/FreeMoveController.h"
#include "scene/KeyboardDevice.h"
#include "scene/SceneObject.h"
#include "tools/bench/Failure.h"
#include "tools/bench/ScriptedKeys.h"

namespace bench {

namespace {

// The brains' random choices repeat from run to run.
constexpr unsigned RandomSeed = 16;

}  // namespace

std::unique_ptr<GameScene> GameScene::Prepare(WindowHandle window, int width, int height, std::string& why)
{
    EngineFacade* facade = EngineFacade::Instance();
    std::unique_ptr<GameScene> scene(new GameScene);
    auto keys = std::make_unique<ScriptedKeys>();
    // Ownership moves into the keyboard on the next line, so this plain pointer is kept to set the
    // step later; it is valid only while the keyboard lives.
    scene->keys = keys.get();
    scene->keyboard = std::make_unique<KeyboardDevice>(std::move(keys));
    try {
        // Seeded before anything is prepared, so random draws made during loading repeat as well
        // as those made while stepping.
        std::srand(RandomSeed);
        CameraBody* viewer = facade->NewCameraBody(AsCamera(facade->NewCamera()));
        MissionServices& services = scene->services;
        services.viewer = viewer;
        services.renderer = facade->GetRenderer(window, width, height, CameraOf(viewer));
        services.sound = facade->GetSoundSystem(window);
        services.toolkit = facade->GetModelToolkit();
        services.animator = facade->GetSkeletalAnimator();
        services.motion = facade->GetMotionController();
        services.keyboard = scene->keyboard.get();
        services.collision = facade->GetCollisionWorld();
        FreeMoveController* freeMove = facade->GetFreeMoveController();
        ConnectFreeMove(freeMove, scene->keyboard.get(), facade->GetCameraFollowBrain());
        services.viewerController = freeMove;
        scene->mission = facade->GetMission(window, width, height);
        if (!viewer || !services.renderer || !services.renderer->HasContext() || !services.toolkit ||
            !services.motion || !services.collision || !freeMove || !scene->mission) {
            why = "the game's services could not be made";
            return nullptr;
        }

        Mission& mission = *scene->mission;
        mission.LoadStage(services.collision);
        mission.LoadSounds(services.sound);
        mission.BuildRunners();
        mission.LoadModels(services);
        // The bound is inclusive: sections 0 to 8 all go, in order, into the same two maps.
        for (std::int32_t section = 0; section <= BusiestSection; ++section)
            mission.PrepareSection(&scene->objects, &scene->controllers, section, services);
        // Index 8 needs at least nine runners; without this check the std::next below would step
        // past the end.
        if (mission.GetRunners().size() <= static_cast<std::size_t>(BusiestSection)) {
            why = "the mission has no runner for its busiest section";
            return nullptr;
        }
        scene->runner = *std::next(mission.GetRunners().begin(), BusiestSection);
    } catch (...) {
        why = "preparing the mission failed: " + Describe(std::current_exception());
        return nullptr;
    }

    // These pointers reach into the heap-allocated scene itself, so they stay good when the
    // unique_ptr is handed to the caller. The renderer is left out because each step sets it.
    RunArgs& args = scene->args;
    args.objects = &scene->objects;
    args.controllers = &scene->controllers;
    args.viewer = scene->services.viewer;
    args.viewerController = scene->services.viewerController;
    args.collision = scene->services.collision;
    args.sound = facade->GetSoundSystem(window);
    args.measurer = scene->services.toolkit;
    args.animator = scene->services.animator;
    args.motion = scene->services.motion;
    args.keyboard = scene->keyboard.get();
    // A null object still takes a slot, so that slot numbers match places in the map's order.
    for (const auto& [key, object] : scene->objects)
        scene->shadows.push_back(object ? object->GetCastsShadow() : 0);
    return scene;
}

// Defined here, where KeyboardDevice is a complete type, as its unique_ptr needs for deletion.
GameScene::~GameScene() = default;

FrameStatus GameScene::Step(bool draw)
{
    return StepDrawnBy(draw ? static_cast<Renderer*>(services.renderer) : &blank);
}

FrameStatus GameScene::StepDrawnBy(Renderer* drawing)
{
    // The script sees the count before it is raised: the first step is 0, drawn or not.
    keys->SetStep(steps++);
    args.renderer = drawing;
    return runner->Step(args);
}

void GameScene::SetShadows(bool on)
{
    std::size_t at = 0;
    for (const auto& [key, object] : objects) {
        if (object && at < shadows.size())
            object->SetCastsShadow(on ? shadows[at] : 0);
        // Advances past null objects too, in keeping with how Prepare filled the slots.
        ++at;
    }
}

std::vector<std::array<float, 3>> GameScene::Positions() const
{
    std::vector<std::array<float, 3>> positions;
    for (const auto& [key, object] : objects) {
        if (object)
            positions.push_back({object->GetPosition(0), object->GetPosition(1), object->GetPosition(2)});
    }
    CameraBody* viewer = services.viewer;
    positions.push_back({viewer->GetPosition(0), viewer->GetPosition(1), viewer->GetPosition(2)});
    return positions;
}

}  // namespace bench
