#pragma once

#include <cstdint>

#include "app/facade/ServiceTypes.h"

class SoundInterface;

// The few calls the engine thread makes into the services it wires together.
Camera* AsCamera(GLCamera* camera);
Camera* CameraOf(CameraBody* body);
void ConnectFreeMove(FreeMoveController* freeMove, KeyboardDevice* keyboard, CameraFollowBrain* brain);
void RunMission(Mission* mission, CameraBody* body, FreeMoveController* freeMove, TexturedRenderer* renderer,
                SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
                KeyboardDevice* keyboard, CollisionWorld* collision);

// How the mission is run; replaceable so that tests can see the call, or put their clock and
// their sound recorder round the mission's own run (the one first returned). Null restores the
// mission's own run; the previous one is returned.
using MissionRun = void (*)(Mission*, CameraBody*, FreeMoveController*, TexturedRenderer*, SoundInterface*,
                            ModelToolkit*, SkeletalAnimator*, MotionController*, KeyboardDevice*, CollisionWorld*);
MissionRun SetMissionRun(MissionRun run);
void HandleMusicEvents(SoundSystem* sound, std::int32_t track);
// Lets go of the renderer's context on the engine thread before it ends.
void ReleaseRendererContext(TexturedRenderer* renderer);
