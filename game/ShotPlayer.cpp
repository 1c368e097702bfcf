/*
 * Plays a shot as a blocking frame loop that returns when a shot that does not repeat has no
 * action left, or when the shot's own test answers true.
 */
#include "game/ShotPlayer.h"

#include "game/ScriptSupport.h"
#include "physics/MotionController.h"
#include "render/Renderer.h"
#include "scene/CameraBody.h"
#include "scene/SceneObject.h"

ShotPlayer::ShotPlayer(const RunArgs& args, SceneObject* object, ObjectKey key)
    : args(args), object(object), shown{{key, object}}
{
}

void ShotPlayer::Play(const Shot& shot)
{
    EntityBody& body = object->GetBody();
    body.SetAction(shot.action);
    std::uint32_t last = script::ReadClock();
    for (;;) {
        // Tested before the step, so an action that ends during StepSequence still gets its camera
        // work and, unless the shot's test stops it, one more drawn frame.
        if (body.GetAction() == Action::None) {
            if (!shot.repeats)
                return;
            body.SetAction(shot.action);
            if (shot.onRestart)
                shot.onRestart();
        }
        if (args.motion)
            args.motion->StepSequence(object);
        if (shot.cameraWork)
            shot.cameraWork();
        if (shot.ends && shot.ends())
            return;
        args.renderer->RenderFrame(args.viewer, &shown, nullptr);
        const std::int32_t elapsed = script::TakeElapsed(last);
        if (args.viewer)
            args.viewer->AdvanceClocks(elapsed);
        object->AdvanceClocks(elapsed);
    }
}
