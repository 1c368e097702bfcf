#pragma once

#include "app/facade/EngineInterface.h"

class SceneObject;

// Poses a scene object for the frame.
class Animator {
public:
    virtual void Animate(SceneObject* object) { (void)object; }
    virtual ~Animator() = default;
};

// An animator that leaves every object as it stands.
class AnimatorBase : public Animator, public EngineInterface {
public:
    ~AnimatorBase() override = default;
    void Animate(SceneObject* object) override { (void)object; }
};
