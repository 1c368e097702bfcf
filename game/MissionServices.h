#pragma once

class ActorControllerBase;
class Animator;
class CameraBody;
class CollisionWorld;
class InputDevice;
class ModelToolkit;
class MotionController;
class SoundInterface;
class TexturedRenderer;

// The nine services of a run as the mission's loading and section preparation use them, in
// the order the engine thread passes them.
struct MissionServices {
    CameraBody* viewer = nullptr;
    ActorControllerBase* viewerController = nullptr;  // the viewer's free-move controller
    TexturedRenderer* renderer = nullptr;
    SoundInterface* sound = nullptr;
    ModelToolkit* toolkit = nullptr;
    Animator* animator = nullptr;  // may be null
    MotionController* motion = nullptr;
    InputDevice* keyboard = nullptr;
    CollisionWorld* collision = nullptr;
};
