#pragma once

#include "app/facade/ServiceTypes.h"

class SoundInterface;

// The game object the engine thread runs once; the whole game happens inside Run.
class GameInterface {
public:
    virtual void Run(CameraBody* viewer, FreeMoveController* viewerController, TexturedRenderer* renderer,
                     SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
                     KeyboardDevice* keyboard, CollisionWorld* collision)
    {
        (void)viewer, (void)viewerController, (void)renderer, (void)sound, (void)toolkit, (void)animator,
            (void)motion, (void)keyboard, (void)collision;
    }
    virtual ~GameInterface() = default;
};
