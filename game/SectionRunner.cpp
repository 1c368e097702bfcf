/*
 * Runs gameplay frame by frame: Run repeats Step until a verdict ends the section, and derived
 * classes supply the verdict through Compose. Within a step, input comes first, then the objects,
 * then the viewer, and last the overlay and the drawing. The paused flag and the clock fields last
 * between frames; pausing stops the world and the clock reading but not Compose or the renderer.
 */
#include "game/SectionRunner.h"

#include "audio/SoundInterface.h"
#include "physics/Collider.h"
#include "physics/CollisionWorld.h"
#include "physics/MotionController.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "render/Animator.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "render/TextMeasurer.h"
#include "scene/ActorControllerBase.h"
#include "scene/CameraBody.h"
#include "scene/ControlIds.h"
#include "scene/InputDevice.h"
#include "scene/SceneObject.h"

namespace {
constexpr std::uint32_t PauseDebounceMs = 100;

// The font mapper's default size and weight in "Times New Roman".
FontHandle MakeRunnerFont()
{
    platform::FontDescription description;
    description.height = 0;
    description.weight = 0;
    const char face[] = "Times New Roman";
    static_assert(sizeof face <= sizeof description.face);
    // The count includes the terminating zero, and the assertion above makes sure that it fits
    // too.
    for (std::size_t i = 0; i < sizeof face; ++i)
        description.face[i] = face[i];
    return platform::CreateFont(description);
}
}  // namespace

// The font made here belongs to the runner until the destructor deletes it, which is why copying
// is disabled. The last reading starts at 0, so the first frame's difference is the whole clock
// value and is cut to maxStep.
SectionRunner::SectionRunner(WindowHandle window, float width, float height, std::int32_t maxStep)
    : window(window), width(width), height(height), font(MakeRunnerFont()), maxStep(maxStep)
{
}

SectionRunner::~SectionRunner()
{
    platform::DeleteFont(font);
}

FrameStatus SectionRunner::Compose(OverlayList*, const RunArgs&)
{
    return Frame::GoOn;
}

bool SectionRunner::ConfirmQuit(const RunArgs&)
{
    return false;
}

void SectionRunner::OnGameOver(const RunArgs&) {}

bool SectionRunner::Run(const RunArgs& args)
{
    for (;;) {
        switch (Step(args)) {
        case Frame::Quit:
            // A declined quit falls through to the next step, with paused unchanged. The time
            // spent on the question enters the next clock difference but moves the world by at
            // most maxStep.
            if (ConfirmQuit(args))
                return true;
            break;
        case Frame::GameOver:
            OnGameOver(args);
            return true;
        case Frame::Cleared:
            return false;
        default:
            break;
        }
    }
}

FrameStatus SectionRunner::Step(const RunArgs& args)
{
    if (args.keyboard)
        args.keyboard->Poll();
    // A quit request leaves before the world moves or anything is drawn, so a declined one costs
    // one frame.
    if (PollControllers(args))
        return Frame::Quit;

    if (!paused) {
        std::int32_t ms = TakeFrameTime();
        StepObjects(args, ms);
        StepViewer(args, ms);
    }

    OverlayList overlay;
    // Compose also runs while paused, so a caption can be shown and a verdict can still be given.
    FrameStatus status = Compose(&overlay, args);
    if (args.renderer)
        args.renderer->RenderFrame(args.viewer, args.objects, &overlay);
    return status;
}

bool SectionRunner::PollControllers(const RunArgs& args)
{
    if (!args.controllers)
        return false;
    for (auto& [key, controller] : *args.controllers) {
        // Command-driven controllers get their input from Think in StepObjects instead.
        if (!controller || controller->IsCommandDriven())
            continue;
        controller->PollInput();
        if (controller->GetFlag(Flag::Quit))
            return true;
        if (controller->GetFlag(Flag::Pause)) {
            // The short wait gives the key time to come up, so that one press is less likely to be
            // read as two.
            platform::SystemClock().Sleep(PauseDebounceMs);
            paused = paused ? 0 : 1;
        }
    }
    return false;
}

std::int32_t SectionRunner::TakeFrameTime()
{
    now = platform::SystemClock().Milliseconds();
    // The delta keeps the full difference while the return value is capped: 40 ms with a maxStep
    // of 15 leaves delta at 40 and advances the world by 15. After a pause the delta spans the
    // whole pause, and the cap prevents a jump.
    delta = static_cast<std::int32_t>(now - last);
    last = now;
    // A reading behind the last one (a first reading at 2^31 ms or more) is no time at all.
    if (delta < 0)
        delta = 0;
    return delta > maxStep ? maxStep : delta;
}

void SectionRunner::StepObjects(const RunArgs& args, std::int32_t ms)
{
    if (!args.objects)
        return;
    // Each object passes through the whole chain before the next begins, so later objects meet
    // earlier ones already moved. Nothing called here may add or erase map entries, as that could
    // upset the iteration.
    for (auto& [key, object] : *args.objects) {
        if (!object)
            continue;
        object->Attack();
        object->TakeHit();
        if (args.controllers) {
            // A controller drives the object stored under the same key in the other map.
            // Keyboard-driven ones were polled earlier in the step, so they go straight to Apply.
            auto found = args.controllers->find(key);
            if (found != args.controllers->end() && found->second) {
                ActorControllerBase* controller = found->second;
                if (controller->IsCommandDriven())
                    controller->Think(object);
                controller->Apply(object);
            }
        }
        // The clocks are the only thing given the frame's milliseconds, so they advance before the
        // motion. Collision follows the motion to correct the new position, and the pose and sound
        // come after that.
        object->AdvanceClocks(ms);
        if (args.motion) {
            args.motion->StepSequence(object);
            args.motion->ApplyMotion(object);
        }
        if (args.collision) {
            EntityBody& body = object->GetBody();
            // This holds again in each later frame while the object stays dead, so the removal is
            // requested repeatedly.
            if (object->IsDead() && !body.GetBlinkTimer()->IsRunning()) {
                if (Collider* collider = AsCollider(body.GetVolume()))
                    args.collision->RemoveGlobal(collider);
            }
            args.collision->Resolve(object);
        }
        if (args.animator)
            args.animator->Animate(object);
        if (args.measurer)
            args.measurer->UpdateEntity(object);
        if (args.sound)
            args.sound->PlayPendingSound(object);
    }
}

void SectionRunner::StepViewer(const RunArgs& args, std::int32_t ms)
{
    CameraBody* viewer = args.viewer;
    if (!viewer)
        return;
    viewer->AdvanceClocks(ms);
    // The viewer's controller is passed separately from the controller map, so it is polled here.
    if (ActorControllerBase* controller = args.viewerController) {
        if (controller->IsCommandDriven())
            controller->Think(viewer);
        else
            controller->PollInput();
        controller->Apply(viewer);
    }
    if (args.motion)
        args.motion->ApplyMotion(viewer);
    if (args.collision)
        args.collision->Resolve(viewer);
    // Clearing the request after the sync makes each request act once.
    if (viewer->IsReaimPending()) {
        viewer->SyncFromCamera();
        viewer->SetReaimPending(0);
    }
}
