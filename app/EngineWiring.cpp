#include "app/EngineWiring.h"

#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "scene/CameraFollowBrain.h"
#include "scene/FreeMoveController.h"
#include "scene/KeyboardDevice.h"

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

// The mission and the sound system are not part of the program yet: without them the
// engine thread skips the mission.
void RunMission(Mission*, CameraBody*, FreeMoveController*, TexturedRenderer*, SoundSystem*, ModelToolkit*,
                SkeletalAnimator*, MotionController*, KeyboardDevice*, CollisionWorld*)
{
}

void HandleMusicEvents(SoundSystem*, std::int32_t) {}

void ReleaseRendererContext(TexturedRenderer* renderer)
{
    if (renderer)
        renderer->ReleaseContext();
}
