/*
 * Plays the ending once from start to finish against the resource files in the build directory,
 * with a real GL renderer, toolkit, animator and motion controller. Sound goes to a recorder and
 * time comes from a stepped clock. A mission first loads its stage and models and prepares its
 * sections, which fills the object and controller maps; the ending runner then works on those same
 * maps and services. The checks compare positions saved before the run with those left after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "app/vecmath/VectorMath.h"
#include "audio/SoundInterface.h"
#include "game/EndingRunner.h"
#include "game/GameTypes.h"
#include "game/Mission.h"
#include "model/ModelTypes.h"
#include "physics/CollisionWorld.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "platform/SteppedClock.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/ModelToolkitTypes.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"
#include "scene/BrainMath.h"
#include "scene/CameraBody.h"
#include "scene/ControlTypes.h"
#include "scene/FreeMoveController.h"
#include "scene/InputDevice.h"
#include "scene/SceneObject.h"
#include "scene/SceneTypes.h"
#include "tests/game/MissionFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// Plays nothing; a call becomes a line such as "play 6", kept in call order, so both the track and
// the sequence can be checked.
class NotingMusic : public SoundInterface {
public:
    void PlayMusic(std::int32_t id) override { events.push_back("play " + std::to_string(id)); }
    void StopMusic(std::int32_t id) override { events.push_back("stop " + std::to_string(id)); }
    std::vector<std::string> events;
};

// A renderer that counts its frames and stops a run that would draw without end.
class CountingRenderer : public TexturedRenderer {
public:
    using TexturedRenderer::TexturedRenderer;
    void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay) override
    {
        // At 15 ms a frame the limit is 300 seconds of stepped time. The throw comes before frame
        // 20001 is drawn, so a loop that never finishes fails the test instead of hanging it.
        if (++frames > 20000)
            throw std::runtime_error("the ending draws without end");
        TexturedRenderer::RenderFrame(viewer, objects, overlay);
    }
    int frames = 0;
};

// The ending on the resource set the build writes, after every section has been prepared in
// order: the real monster's roar, scare and walk, posed and drawn offscreen.
TEST(EndingResourceSetRunnerTest, TheEndingPlaysThroughWithTheRealMonster)
{
    // Every drawn frame is 15 ms; sleeps pass at once.
    platform::SteppedClock clock;
    {
        // Declared first in the inner block, the scope is destroyed last there, after the toolkit
        // and the models' other users, while the outer clock still exists.
        FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes, RegisterToolkitTypes,
                            RegisterControlTypes, RegisterGameTypes}};
        ModelFacade::Instance()->GetModelLoader();
        const auto previous = std::filesystem::current_path();
        // The working directory belongs to the whole process, so the old one is kept and set again
        // at the end. Until then relative file names resolve in the build directory.
        std::filesystem::current_path(BRAWLER_BUILD_DIR);
        ASSERT_NE(TestWindow(), nullptr) << "no GL window";
        GLCamera camera;
        CameraBody viewer(&camera);
        FreeMoveController freeMove;
        // Held by pointer so that it can be destroyed at a chosen moment, once the run's objects
        // are released.
        auto renderer = std::make_unique<CountingRenderer>(TestWindow(), TestWindowWidth, TestWindowHeight, &camera);
        ASSERT_TRUE(renderer->HasContext()) << "no GL context";
        NotingMusic music;
        ModelToolkit toolkit;
        SkeletalAnimator animator;
        MotionController motion;
        InputDevice keyboard;
        CollisionWorld world;
        MissionServices services;
        services.viewer = &viewer;
        services.viewerController = &freeMove;
        services.renderer = renderer.get();
        services.sound = &music;
        services.toolkit = &toolkit;
        services.animator = &animator;
        services.motion = &motion;
        services.keyboard = &keyboard;
        services.collision = &world;
        Mission mission(nullptr, TestWindowWidth, TestWindowHeight);
        mission.LoadStage(&world);
        mission.LoadModels(services);
        ObjectMap objects;
        ControllerMap controllers;
        // Sections 0 to 13 work on the same two maps, so what one leaves there is present for the
        // next.
        for (std::int32_t section = 0; section < 14; ++section)
            mission.PrepareSection(&objects, &controllers, section, services);
        // Checked before at() is called, so a missing player or monster shows as a failed count
        // and not as an exception.
        ASSERT_EQ(objects.count(3), 1u);
        ASSERT_EQ(objects.count(9), 1u);
        SceneObject* player = objects.at(3);
        SceneObject* monster = objects.at(9);
        const float start[3] = {player->GetPosition(0), player->GetPosition(1), player->GetPosition(2)};

        // The values bind by position, so their order must follow that of RunArgs.
        RunArgs args{&objects, &controllers, &viewer, &freeMove, &world, &music, &toolkit, &animator, &motion,
                     &keyboard, renderer.get()};
        EndingRunner runner(nullptr, TestWindowWidth, TestWindowHeight);
        EXPECT_FALSE(runner.Run(args));

        EXPECT_GT(renderer->frames, 100);
        // Preparing the sections shares this recorder, so only the last entry is compared.
        EXPECT_EQ(music.events.back(), "stop 6");
        EXPECT_EQ(objects.at(9), monster);
        const float eye[3] = {viewer.GetPosition(0), viewer.GetPosition(1), viewer.GetPosition(2)};
        const float aim[3] = {start[0] - 200.0f, start[1] + 20.0f, start[2]};
        // A corner of a box reaching 30 along each axis lies 30 * sqrt(3), about 52, from its
        // centre; the limit of 54 lets the eye stop anywhere inside.
        EXPECT_LT(Distance(eye, aim), 30.0f * 1.8f);
        const float spawn[3] = {3450.0f, 1366.0f, -500.0f};
        const float monsterAt[3] = {monster->GetPosition(0), monster->GetPosition(1), monster->GetPosition(2)};
        EXPECT_LT(Distance(monsterAt, start), Distance(spawn, start));

        // The maps hold plain pointers and free nothing themselves, so this must run while the
        // toolkit is alive.
        ReleaseRun(objects, controllers, mission.GetModels(), toolkit);
        renderer.reset();
        std::filesystem::current_path(previous);
    }
}

}  // namespace
