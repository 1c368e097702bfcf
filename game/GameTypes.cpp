/*
 * Pairs the type codes of the mission and the section runners with functions that build them. Each
 * function gets its arguments through an untyped pointer, so whoever asks the factory for a type
 * must pass the struct its function casts to.
 */
#include "game/GameTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "game/EndingRunner.h"
#include "game/Mission.h"
#include "game/MissionTitleRunner.h"
#include "game/OpeningRunner.h"
#include "game/PlayRunner.h"
#include "game/SceneOneRunner.h"
#include "game/SplashRunner.h"

namespace {
// Fits any runner whose constructor takes window, width and height in that order; one with another
// signature needs its own registration.
template <class Runner>
void RegisterRunner(ObjectTracker& factory, TypeCode code)
{
    RegisterType<Runner>(factory, code, [](const void* given) -> void* {
        const auto* args = static_cast<const RunnerArgs*>(given);
        return new Runner(args->window, args->width, args->height);
    });
}
}  // namespace

void RegisterGameTypes(ObjectTracker& factory)
{
    // The mission reads WindowSizeArgs, not RunnerArgs, and its constructor takes whole-number
    // sizes where the runners take floats.
    RegisterType<Mission>(factory, Code::Mission, [](const void* given) -> void* {
        const auto* args = static_cast<const WindowSizeArgs*>(given);
        return new Mission(args->window, args->width, args->height);
    });
    RegisterRunner<PlayRunner>(factory, Code::PlayRunner);
    RegisterRunner<SplashRunner>(factory, Code::SplashRunner);
    RegisterRunner<OpeningRunner>(factory, Code::OpeningRunner);
    RegisterRunner<SceneOneRunner>(factory, Code::SceneOneRunner);
    RegisterRunner<MissionTitleRunner>(factory, Code::MissionTitleRunner);
    RegisterRunner<EndingRunner>(factory, Code::EndingRunner);
}
