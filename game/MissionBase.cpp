#include "game/MissionBase.h"

#include "game/SectionRunner.h"

void MissionBase::RunSections(const MissionServices& services, RunArgs args)
{
    LoadStage(services.collision);
    LoadSounds(services.sound);
    BuildRunners();
    LoadModels(services);

    ObjectMap objects;
    ControllerMap controllers;
    args.objects = &objects;
    args.controllers = &controllers;
    std::int32_t section = 0;
    for (SectionRunner* runner : runners) {
        PrepareSection(&objects, &controllers, section, services);
        // A section whose runner the program does not carry ends at once.
        if (runner && runner->Run(args))
            break;
        ++section;
    }
}
