/*
 * Makes the engine thread's calls into the services, several of them tolerating a null object.
 * RunMission goes through a replaceable function pointer that starts as the mission's own run and
 * is swapped by SetMissionRun. The other functions convert or connect objects, or forward a single
 * call.
 */
#include "app/EngineWiring.h"

#include <atomic>

#include "audio/SoundSystem.h"
#include "game/Mission.h"
#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "scene/CameraFollowBrain.h"
#include "scene/FreeMoveController.h"
#include "scene/KeyboardDevice.h"

// The implicit conversion to the base needs the full definition of GLCamera, which is included
// here; null stays null.
Camera* AsCamera(GLCamera* camera)
{
    return camera;
}

Camera* CameraOf(CameraBody* body)
{
    return body ? body->GetCamera() : nullptr;
}

void ConnectFreeMove(FreeMoveController* freeMove, KeyboardDevice* keyboard, CameraFollowBrain* brain)
{
    if (!freeMove)
        return;
    freeMove->SetInputDevice(keyboard);
    freeMove->SetCommandSource(brain);
}

namespace {

// The mission's own run: the whole game, inside one call.
void MissionsOwnRun(Mission* mission, CameraBody* body, FreeMoveController* freeMove, TexturedRenderer* renderer,
                    SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
                    KeyboardDevice* keyboard, CollisionWorld* collision)
{
    GameInterface* game = mission;
    game->Run(body, freeMove, renderer, sound, toolkit, animator, motion, keyboard, collision);
}

std::atomic<MissionRun> missionRun{MissionsOwnRun};

}  // namespace

MissionRun SetMissionRun(MissionRun run)
{
    // Null is replaced before the exchange, so the stored pointer is never null and RunMission can
    // call it unchecked. A swap made during a run takes effect at the next RunMission.
    return missionRun.exchange(run ? run : MissionsOwnRun);
}

void RunMission(Mission* mission, CameraBody* body, FreeMoveController* freeMove, TexturedRenderer* renderer,
                SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
                KeyboardDevice* keyboard, CollisionWorld* collision)
{
    missionRun.load()(mission, body, freeMove, renderer, sound, toolkit, animator, motion, keyboard, collision);
}

void HandleMusicEvents(SoundSystem* sound, std::int32_t track)
{
    if (sound)
        sound->HandleMusicEvents(track);
}

void ReleaseRendererContext(TexturedRenderer* renderer)
{
    // Null when the setup threw before the renderer was assigned.
    if (renderer)
        renderer->ReleaseContext();
}
