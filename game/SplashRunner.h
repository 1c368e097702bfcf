#pragma once

#include "game/SectionRunner.h"

class ActorControllerBase;
class InputDevice;

// The first section: two pages of text on black, the first for a fixed time, the second
// until Enter.
class SplashRunner final : public SectionRunner {
public:
    SplashRunner(WindowHandle window, float width, float height);
    ~SplashRunner() override;

    bool Run(const RunArgs& args) override;

    static bool IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller);
};
