#pragma once

#include "game/SectionRunner.h"

class ActorControllerBase;
class InputDevice;

// The mission's title over a fly-over of the map in two legs; Enter skips the fly-over.
class MissionTitleRunner final : public SectionRunner {
public:
    MissionTitleRunner(WindowHandle window, float width, float height);
    ~MissionTitleRunner() override;

    bool Run(const RunArgs& args) override;

    static bool IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller);
};
