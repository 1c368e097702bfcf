#pragma once

#include "game/SectionRunner.h"

class ActorControllerBase;
class InputDevice;

// The first scene: nine shots, each held until U or I moves on and followed by a fade-out;
// Enter skips the rest.
class SceneOneRunner final : public SectionRunner {
public:
    SceneOneRunner(WindowHandle window, float width, float height);
    ~SceneOneRunner() override;

    bool Run(const RunArgs& args) override;

    static bool IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller);
    static bool IsNextShotPressed(InputDevice* keyboard, ActorControllerBase* controller);
};
