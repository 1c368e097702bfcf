#pragma once

#include "game/SectionRunner.h"

class ActorControllerBase;
class InputDevice;

// The opening cutscene: the opening object's five shots with the camera circling once;
// Enter ends the shots that wait.
class OpeningRunner final : public SectionRunner {
public:
    OpeningRunner(WindowHandle window, float width, float height);
    ~OpeningRunner() override;

    bool Run(const RunArgs& args) override;

    static bool IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller);
};
