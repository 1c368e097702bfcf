/*
 * Plays a scripted cutscene of five shots in place of the base class's frame loop. Run looks up
 * the object and the player's controller, then hands the shots in turn to one ShotPlayer, with
 * small lambdas that count restarts, turn the camera or test the key. The music plays from the
 * first shot through the third, is stopped for the fourth and starts again for the fifth. Run
 * returns false on each path, so this section does not end the mission.
 */
#include "game/OpeningRunner.h"

#include "audio/SoundInterface.h"
#include "game/ScriptSupport.h"
#include "game/ShotPlayer.h"
#include "physics/MotionController.h"
#include "platform/Clock.h"
#include "render/Renderer.h"
#include "scene/CameraBody.h"
#include "scene/ControlIds.h"
#include "scene/SceneObject.h"

namespace {
constexpr ObjectKey OpeningKey = 0;
constexpr std::int32_t OpeningMusic = 2;
constexpr int ShotThreePlays = 10;
constexpr std::uint32_t FinalPauseMs = 500;

// The eye turns 40 degrees about the vertical through the origin in 1000 ms, then stays.
void StartCircling(CameraBody* viewer)
{
    Motion* move = viewer->GetMoveMotion();
    // Speed times end time gives the turn: 0.04 * 1000 = 40 degrees. With no acceleration the
    // speed holds throughout, so a change to either number changes the angle.
    move->SetSpeed(0.04f);
    move->SetAcceleration(0.0f);
    move->SetCentre(0.0f, 0.0f, 0.0f);
    move->SetAxis(0.0f, 1.0f, 0.0f);
    move->SetTime(0.0f);
    move->SetEndTime(1000.0f);
    move->SetMode(3);
}
}  // namespace

OpeningRunner::OpeningRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, 17)
{
}

OpeningRunner::~OpeningRunner() = default;

bool OpeningRunner::IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller)
{
    return script::IsFlagPressed(keyboard, controller, Flag::Skip);
}

bool OpeningRunner::Run(const RunArgs& args)
{
    SceneObject* object = script::ObjectAt(args, OpeningKey);
    CameraBody* viewer = args.viewer;
    // Tested before the camera, clear colour or music is touched, so an early return leaves
    // nothing to undo.
    if (!object || !viewer || !args.renderer)
        return false;
    ActorControllerBase* controller = script::ControllerAt(args, script::PlayerKey);
    ShotPlayer shots(args, object, OpeningKey);
    auto enter = [&] { return IsEnterPressed(args.keyboard, controller); };

    viewer->LookAt(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f);
    args.renderer->SetClearColor(0, 0, 0);
    if (args.sound)
        args.sound->PlayMusic(OpeningMusic);

    shots.Play({Action::FirstOpeningShot, false, nullptr, nullptr, nullptr});

    int restarts = 0;
    shots.Play({Action::FirstOpeningShot + 1, true, [&] { ++restarts; }, nullptr,
                [&] { return enter() || restarts == ShotThreePlays; }});

    StartCircling(viewer);
    // Run replaces the base loop, so StepViewer does not move the viewer here. The sync follows
    // the motion so that it works from the camera's new place.
    auto circle = [&] {
        if (args.motion)
            args.motion->ApplyMotion(viewer);
        viewer->SyncFromCamera();
    };
    shots.Play({Action::FirstOpeningShot + 2, true, nullptr, circle, enter});

    if (args.sound)
        args.sound->StopMusic(OpeningMusic);
    shots.Play({Action::FirstOpeningShot + 3, false, nullptr, nullptr, nullptr});

    if (args.sound) {
        args.sound->RewindMusic(OpeningMusic);
        args.sound->PlayMusic(OpeningMusic);
    }
    shots.Play({Action::FirstOpeningShot + 4, true, nullptr, nullptr, enter});

    if (args.sound)
        args.sound->StopMusic(OpeningMusic);
    platform::SystemClock().Sleep(FinalPauseMs);
    return false;
}
