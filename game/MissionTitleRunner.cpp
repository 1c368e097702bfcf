/*
 * Flies the viewer over the stage map in two straight legs, with a centred caption and the title
 * music, then fades out. The viewer's move motion holds speed and direction; each frame applies
 * it, reads the skip key, draws, and advances the viewer's clocks by the time passed. Skipping
 * cuts the legs short but still goes through the fade. Run returns false on every path, so the
 * mission goes on to the next section.
 */
#include "game/MissionTitleRunner.h"

#include "audio/SoundInterface.h"
#include "game/ScriptSupport.h"
#include "physics/MotionController.h"
#include "platform/Clock.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "scene/CameraBody.h"
#include "scene/ControlIds.h"
#include "scene/SceneObject.h"

namespace {
constexpr ObjectKey MapKey = 2;
constexpr std::int32_t TitleMusic = 4;
constexpr ColourRef CaptionColour = 0x00002BDB;
// Both legs run towards smaller x: the viewer starts at 2800, turns at 2300 and stops at 1000.
constexpr float FirstLegEndX = 2300.0f;
constexpr float SecondLegEndX = 1000.0f;
constexpr float FadeMs = 1500.0f;
constexpr std::uint32_t SkippedPauseMs = 500;
}  // namespace

MissionTitleRunner::MissionTitleRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, DefaultMaxStep)
{
}

MissionTitleRunner::~MissionTitleRunner() = default;

bool MissionTitleRunner::IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller)
{
    return script::IsFlagPressed(keyboard, controller, Flag::Skip);
}

bool MissionTitleRunner::Run(const RunArgs& args)
{
    Renderer* renderer = args.renderer;
    CameraBody* viewer = args.viewer;
    if (!renderer || !viewer)
        return false;
    renderer->SetClearColor(243, 191, 63);
    bool skipping = false;
    SceneObject* mapObject = script::ObjectAt(args, MapKey);
    ActorControllerBase* controller = script::ControllerAt(args, script::PlayerKey);
    // A separate map for drawing, so the stage map is the only object shown, whatever else the
    // section's object map holds.
    ObjectMap shown;
    if (mapObject)
        shown[MapKey] = mapObject;

    viewer->LookAt(2800.0f, 1600.0f, 0.0f, 2800.0f, 1300.0f, -500.0f);
    Motion* move = viewer->GetMoveMotion();
    move->SetSpeed(0.3f);
    move->SetAcceleration(0.0f);
    move->SetDirection(-1.0f, 0.0f, 0.0f);
    move->SetTime(0.0f);
    move->SetMode(0);

    OverlayList caption;
    {
        script::OwnedFont font(-36, 800, true);
        const auto size = script::Measure(args.measurer, "MISSION 1", font.Get());
        const auto at = script::PlaceAround(width / 2, height / 2, size);
        caption.AddText("MISSION 1", at.x, at.y, CaptionColour, font.Get());
    }
    if (args.sound)
        args.sound->PlayMusic(TitleMusic);

    // A leg ends in the first frame whose eye is no longer beyond its end, before moving.
    auto fly = [&](float endX) {
        // Read afresh for each leg, so that time spent before the leg does not count as movement
        // in its first frame.
        std::uint32_t last = script::ReadClock();
        // skipping outlives the leg: once it is set, the second leg ends before its first frame.
        // The frame that notices the key is still drawn.
        while (!skipping && viewer->GetPosition(0) > endX) {
            if (args.motion)
                args.motion->ApplyMotion(viewer);
            skipping = IsEnterPressed(args.keyboard, controller);
            renderer->RenderFrame(viewer, &shown, &caption);
            viewer->AdvanceClocks(script::TakeElapsed(last));
        }
    };
    fly(FirstLegEndX);
    // Aims from wherever the first leg stopped, be it past 2300 or cut short by a skip, at the
    // point (1000, 500, 500). From x = 2290 the x part is -1290. The target's x must match
    // SecondLegEndX, or the leg would end away from that point.
    move->SetDirection(1000.0f - viewer->GetPosition(0), 500.0f - viewer->GetPosition(1),
                       500.0f - viewer->GetPosition(2));
    fly(SecondLegEndX);

    renderer->FadeOut(FadeMs, FadeScene, nullptr);
    script::DrawUntilFaded(renderer, viewer, &shown, &caption);
    if (args.sound)
        args.sound->StopMusic(TitleMusic);
    // Only a skipped flight waits here, after the fade and with the music already stopped.
    if (skipping)
        platform::SystemClock().Sleep(SkippedPauseMs);
    return false;
}
