#pragma once

#include <memory>

#include "physics/MotionController.h"
#include "render/GLCamera.h"
#include "scene/CameraBody.h"
#include "tests/game/RunnerFixtures.h"

// The fakes a scene runner plays against, wired into `args`: objects, the player's controller
// under key 3, the viewer, sound, motion, keyboard and renderer. The measurer is there but left
// for a test to wire.
struct SceneRunnerRig {
    SceneRunnerRig()
    {
        controllers[3] = controller.get();
        args.objects = &objects;
        args.controllers = &controllers;
        args.viewer = &viewer;
        args.sound = &sound;
        args.motion = &motion;
        args.keyboard = &keys;
        args.renderer = &renderer;
    }
    SceneRunnerRig(const SceneRunnerRig&) = delete;
    SceneRunnerRig& operator=(const SceneRunnerRig&) = delete;

    FakeClock clock;
    FakeKeys keys;
    FakeSound sound;
    FakeMeasurer measurer;
    FakeRenderer renderer{clock};
    OneBoneModel model;
    std::unique_ptr<FighterController> controller = PlayerController(&keys);
    GLCamera camera;
    CameraBody viewer{&camera};
    MotionController motion;
    ObjectMap objects;
    ControllerMap controllers;
    RunArgs args;
};
