/*
 * Plays nine shots in a row, each with a fade-out, under one piece of music. A single flag,
 * skipping, links the key test inside a shot, the fade loop and the choice between playing a shot
 * and merely setting it. Once the flag is up the loop still visits the remaining shots but draws
 * nothing until the last one's fade. Run returns false whether it played, skipped or found no
 * object, so the mission goes on.
 */
#include "game/SceneOneRunner.h"

#include "audio/SoundInterface.h"
#include "game/ScriptSupport.h"
#include "game/ShotPlayer.h"
#include "platform/Clock.h"
#include "render/Renderer.h"
#include "scene/ControlIds.h"
#include "scene/SceneObject.h"

namespace {
constexpr ObjectKey SceneOneKey = 1;
constexpr std::int32_t SceneOneMusic = 3;
// The loop includes this shot, so first + 8 makes nine.
constexpr ActionId LastShot = Action::FirstSceneOneShot + 8;
constexpr float ShotFadeMs = 500.0f;
constexpr std::uint32_t FinalPauseMs = 500;
}  // namespace

SceneOneRunner::SceneOneRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, DefaultMaxStep)
{
}

SceneOneRunner::~SceneOneRunner() = default;

bool SceneOneRunner::IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller)
{
    return script::IsFlagPressed(keyboard, controller, Flag::Skip);
}

bool SceneOneRunner::IsNextShotPressed(InputDevice* keyboard, ActorControllerBase* controller)
{
    return script::IsEitherFlagPressed(keyboard, controller, Flag::Punch, Flag::Kick);
}

bool SceneOneRunner::Run(const RunArgs& args)
{
    SceneObject* object = script::ObjectAt(args, SceneOneKey);
    Renderer* renderer = args.renderer;
    if (!object || !renderer)
        return false;
    ActorControllerBase* controller = script::ControllerAt(args, script::PlayerKey);
    ShotPlayer shots(args, object, SceneOneKey);

    renderer->SetClearColor(0, 0, 0);
    if (args.sound)
        args.sound->PlayMusic(SceneOneMusic);
    bool skipping = false;
    // Enter is tested first because it must also raise skipping; the other keys just end the
    // current shot. Without a controller the Enter test answers true, so the first test starts the
    // skip.
    auto keyTest = [&] {
        if (IsEnterPressed(args.keyboard, controller)) {
            skipping = true;
            return true;
        }
        return IsNextShotPressed(args.keyboard, controller);
    };

    for (ActionId shot = Action::FirstSceneOneShot; shot <= LastShot; ++shot) {
        if (skipping)
            object->GetBody().SetAction(shot);
        else
            shots.Play({shot, true, nullptr, nullptr, keyTest});
        // The picture stands still under the fade; once skipping only the last fade is drawn.
        renderer->FadeOut(ShotFadeMs, FadeScene, nullptr);
        const bool mayStopFading = shot != LastShot;
        // For the first eight shots a raised flag ends the loop before a frame is drawn, so the
        // assignment below cannot lower it again. The last shot's fade ignores Enter and runs to
        // its end.
        while (!renderer->IsFadeDone() && !(mayStopFading && skipping)) {
            if (mayStopFading)
                skipping = IsEnterPressed(args.keyboard, controller);
            renderer->RenderFrame(args.viewer, shots.Shown(), nullptr);
        }
    }

    if (args.sound)
        args.sound->StopMusic(SceneOneMusic);
    platform::SystemClock().Sleep(FinalPauseMs);
    return false;
}
