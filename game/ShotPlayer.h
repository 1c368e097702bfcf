#pragma once

#include <functional>

#include "game/RunArgs.h"
#include "scene/SceneIds.h"

class SceneObject;

// Plays the shots of a cutscene object: each frame steps its action state, does the shot's
// camera work, asks the shot's key test, draws only the object, and advances the viewer's and
// the object's clocks by the time that passed.
class ShotPlayer {
public:
    ShotPlayer(const RunArgs& args, SceneObject* object, ObjectKey key);

    struct Shot {
        ActionId action = Action::None;
        bool repeats = false;
        std::function<void()> onRestart;  // a repeated shot's action was set again
        std::function<void()> cameraWork;
        std::function<bool()> ends;  // asked after stepping; true ends the shot undrawn
    };
    void Play(const Shot& shot);

    ObjectMap* Shown() { return &shown; }

private:
    const RunArgs& args;
    SceneObject* object;
    ObjectMap shown;
};
