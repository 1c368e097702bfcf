#include "app/EngineWiring.h"

// Each call reaches its service once that service's class is part of the program.

Camera* AsCamera(GLCamera*)
{
    return nullptr;
}

Camera* CameraOf(CameraBody*)
{
    return nullptr;
}

void ConnectFreeMove(FreeMoveController*, KeyboardDevice*, CameraFollowBrain*) {}

void RunMission(Mission*, CameraBody*, FreeMoveController*, TexturedRenderer*, SoundSystem*, ModelToolkit*,
                SkeletalAnimator*, MotionController*, KeyboardDevice*, CollisionWorld*)
{
}

void HandleMusicEvents(SoundSystem*, std::int32_t) {}

void ReleaseRendererContext(TexturedRenderer*) {}
