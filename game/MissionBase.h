#pragma once

#include <cstdint>
#include <list>

#include "app/facade/EngineInterface.h"
#include "game/ControllerMap.h"
#include "game/GameInterface.h"
#include "game/MissionServices.h"
#include "game/RunArgs.h"
#include "platform/Handles.h"
#include "render/ObjectMap.h"

class SectionRunner;

// The mission's section loop: it loads what the sections need, then prepares each section
// and hands it to its runner, until a runner ends the mission or the last section is over.
class MissionBase : public GameInterface, public EngineInterface {
public:
    using RunnerList = std::list<SectionRunner*>;

    MissionBase() = default;
    // Frees the list's nodes; the runners stay with the factory.
    ~MissionBase() override = default;

    void Run(CameraBody* viewer, FreeMoveController* viewerController, TexturedRenderer* renderer,
             SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
             KeyboardDevice* keyboard, CollisionWorld* collision) override;

    virtual void LoadStage(CollisionWorld* collision) { (void)collision; }
    virtual void LoadSounds(SoundInterface* sound) { (void)sound; }
    virtual void BuildRunners() {}
    virtual void LoadModels(const MissionServices& services) { (void)services; }
    virtual void PrepareSection(ObjectMap* objects, ControllerMap* controllers, std::int32_t section,
                                const MissionServices& services)
    {
        (void)objects, (void)controllers, (void)section, (void)services;
    }

    // Run once its services are known: `runnerArgs` carries them as the runners take them;
    // its two maps are made here.
    void RunSections(const MissionServices& services, RunArgs runnerArgs);

    const RunnerList& GetRunners() const { return runners; }
    void AppendRunner(SectionRunner* runner) { runners.push_back(runner); }

protected:
    WindowHandle window = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    RunnerList runners;
};
