#pragma once

#include "game/ControllerMap.h"
#include "render/ObjectMap.h"

class ActorControllerBase;
class Animator;
class CameraBody;
class CollisionWorld;
class InputDevice;
class MotionController;
class Renderer;
class SoundInterface;
class TextMeasurer;

// The services every section runner operation takes, in the order the mission passes them.
struct RunArgs {
    ObjectMap* objects = nullptr;
    ControllerMap* controllers = nullptr;
    CameraBody* viewer = nullptr;
    ActorControllerBase* viewerController = nullptr;  // the viewer's free-move controller
    CollisionWorld* collision = nullptr;
    SoundInterface* sound = nullptr;   // the sound system
    TextMeasurer* measurer = nullptr;  // the model toolkit
    Animator* animator = nullptr;      // may be null
    MotionController* motion = nullptr;
    InputDevice* keyboard = nullptr;
    Renderer* renderer = nullptr;
};
