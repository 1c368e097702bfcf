/*
 * Packs the engine's services into two bundles of borrowed pointers, one for loading and
 * preparation and one for the runners, then drives the sections in list order. The object and
 * controller maps live on the section loop's stack, so their contents carry over between sections
 * but the maps end with the run.
 */
#include "game/MissionBase.h"

#include "audio/SoundInterface.h"
#include "game/SectionRunner.h"
#include "render/ModelToolkit.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "scene/FreeMoveController.h"
#include "scene/KeyboardDevice.h"

void MissionBase::Run(CameraBody* viewer, FreeMoveController* viewerController, TexturedRenderer* renderer,
                      SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator,
                      MotionController* motion, KeyboardDevice* keyboard, CollisionWorld* collision)
{
    MissionServices services;
    services.viewer = viewer;
    services.viewerController = viewerController;
    services.renderer = renderer;
    services.sound = sound;
    services.toolkit = toolkit;
    services.animator = animator;
    services.motion = motion;
    services.keyboard = keyboard;
    services.collision = collision;

    RunArgs args;
    args.viewer = viewer;
    args.viewerController = viewerController;
    args.collision = collision;
    args.sound = sound;
    // The toolkit goes in as its text-measuring base; such conversions need the full class
    // definitions included above.
    args.measurer = toolkit;
    args.animator = animator;
    args.motion = motion;
    args.keyboard = keyboard;
    args.renderer = renderer;
    RunSections(services, args);
}

void MissionBase::RunSections(const MissionServices& services, RunArgs args)
{
    LoadStage(services.collision);
    LoadSounds(services.sound);
    // Must precede the loop, which walks the list this hook fills.
    BuildRunners();
    LoadModels(services);

    ObjectMap objects;
    ControllerMap controllers;
    // `args` is a by-value copy, so the caller's bundle never holds pointers to these locals.
    args.objects = &objects;
    args.controllers = &controllers;
    std::int32_t section = 0;
    for (SectionRunner* runner : runners) {
        // Runs even for a null runner, so later sections can build on its changes to the maps.
        PrepareSection(&objects, &controllers, section, services);
        // A section whose runner the program does not carry ends at once.
        if (runner && runner->Run(args))
            break;
        // Null entries count too: with a null at position 2, the next runner still gets section 3.
        ++section;
    }
}
