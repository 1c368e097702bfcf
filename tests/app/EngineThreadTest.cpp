/*
 * Runs the engine thread's routine against factories that hold chosen services and checks what is
 * created, destroyed and handed to the mission. A FactoryScope supplies the registrations for a
 * run, and scripted dialogs answer the question asked when the system check fails. Most tests call
 * EngineThreadMain on the test's own thread, so flags, output and failure can be read once it
 * returns; one goes through Start and relies on the destructor to wait. The flags, the installed
 * dialogs, the pending failure and lastRun are global, so each run has to begin by resetting what
 * it reads.
 */
#include <gtest/gtest.h>

#include "app/EngineFailure.h"
#include "app/EngineFlags.h"
#include "app/EngineThread.h"
#include "app/EngineWiring.h"
#include "app/facade/EngineFacade.h"
#include "app/factory/CreationArgs.h"
#include "audio/SoundSystem.h"
#include "platform/Dialogs.h"
#include "physics/MotionTypes.h"
#include "physics/PhysicsTypes.h"
#include "render/GLCamera.h"
#include "render/ModelToolkitTypes.h"
#include "render/RenderTypes.h"
#include "scene/CameraBody.h"
#include "scene/CameraBodyTypes.h"
#include "scene/ControlTypes.h"
#include "scene/InputTypes.h"
#include "tests/app/ScriptedPlatform.h"
#include "tests/support/FactoryScope.h"

namespace {

// Registered in a service's place to make its creation fail. The exception leaves the constructor,
// so new releases the memory itself and the factory never receives a pointer.
struct ThrowsOnCreation {
    ThrowsOnCreation() { throw MemoryAllocateException(); }
};

// The real camera and its body; every other service stays absent.
void RegisterCameraAndBody(ObjectTracker& factory)
{
    RegisterType<GLCamera>(factory, Code::GLCamera, [](const void*) -> void* { return new GLCamera; });
    RegisterType<CameraBody>(factory, Code::CameraBody, [](const void* args) -> void* {
        // The arguments arrive untyped, so this code may only be created with a CameraArgs; the
        // body gets the camera named in it.
        return new CameraBody(static_cast<const CameraArgs*>(args)->camera);
    });
}

class EngineThreadMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineRunning.store(0);
        engineFinished.store(0);
        // The result is dropped on purpose: a failure left by an earlier test would otherwise be
        // taken for this one's.
        TakeEngineFailure();
        // No is the default answer, so the mission is skipped unless a test changes it.
        dialogs.answer = platform::box::AnswerNo;
        platform::SetSystemDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The dialogs are a member of the fixture and end with it, so the global pointer to them
        // is withdrawn first.
        platform::SetSystemDialogs(nullptr);
        engineRunning.store(0);
        engineFinished.store(0);
    }
    ScriptedDialogs dialogs;
};

TEST_F(EngineThreadMainTest, SkippedMissionStillDestroysCameraAndBodyAndFinishes)
{
    FactoryScope scope({RegisterCameraAndBody});
    EngineThread engine;
    testing::internal::CaptureStdout();
    EXPECT_EQ(EngineThreadMain(&engine), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Checking system......\n"), std::string::npos);
    // The running flag still reads 1 after the routine has returned; the finished flag is the one
    // that tells the end.
    EXPECT_EQ(engineRunning.load(), 1);
    EXPECT_EQ(engineFinished.load(), 1);
    // Counted while the scope is still alive, so it is the routine, not the scope's end, that
    // destroyed the objects.
    EXPECT_EQ(scope.LiveCount(), 0u);
    EXPECT_EQ(TakeEngineFailure(), nullptr);
}

TEST_F(EngineThreadMainTest, AFailedCreationIsHandedToTheMainThreadAndTheThreadStillFinishes)
{
    // Camera and body can be created, the collision world cannot: the failure comes when there are
    // already objects to clean up.
    FactoryScope scope({RegisterCameraAndBody, [](ObjectTracker& factory) {
                            RegisterType<ThrowsOnCreation>(factory, Code::CollisionWorld, [](const void*) -> void* {
                                return new ThrowsOnCreation;
                            });
                        }});
    EngineThread engine;
    testing::internal::CaptureStdout();
    EngineThreadMain(&engine);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Checking system"), std::string::npos);  // it never got that far
    EXPECT_EQ(engineFinished.load(), 1);
    EXPECT_EQ(scope.LiveCount(), 0u);  // camera and body destroyed
    std::exception_ptr failure = TakeEngineFailure();
    // Has to stop the test on null, because rethrowing a null exception pointer is undefined.
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), MemoryAllocateException);
}

TEST_F(EngineThreadMainTest, StartRunsTheRoutineOnItsOwnThreadAndTheDestructorWaits)
{
    FactoryScope scope({RegisterCameraAndBody});
    testing::internal::CaptureStdout();
    {
        // The inner block ends the engine's life before the output and flags are read; without the
        // wait in its destructor the checks below would race with the thread.
        EngineThread engine;
        // The handle belongs to no real window; its value is only followed to the owner of the
        // dialog.
        engine.Start(reinterpret_cast<WindowHandle>(0x10), 320, 200);
        EXPECT_EQ(engine.GetWidth(), 320);
        EXPECT_EQ(engine.GetHeight(), 200);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(engineFinished.load(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);  // no context here, so the check failed and asked
    EXPECT_EQ(dialogs.shown[0].owner, reinterpret_cast<WindowHandle>(0x10));
}

}  // namespace

namespace {

// Passed on under the mission's and the sound system's types although it is neither, so the tests
// store and compare its address and call nothing through it.
struct FakeService {
    int unused = 0;
};

// What the mission's run was called with.
struct RunCall {
    int count = 0;
    Mission* mission = nullptr;
    CameraBody* body = nullptr;
    FreeMoveController* freeMove = nullptr;
    TexturedRenderer* renderer = nullptr;
    SoundInterface* sound = nullptr;
    ModelToolkit* toolkit = nullptr;
    SkeletalAnimator* animator = nullptr;
    MotionController* motion = nullptr;
    KeyboardDevice* keyboard = nullptr;
    CollisionWorld* collision = nullptr;
    // Not an argument of the run; RecordRun reads it from the body.
    Camera* camera = nullptr;
};
RunCall lastRun;

void RecordRun(Mission* mission, CameraBody* body, FreeMoveController* freeMove, TexturedRenderer* renderer,
               SoundInterface* sound, ModelToolkit* toolkit, SkeletalAnimator* animator, MotionController* motion,
               KeyboardDevice* keyboard, CollisionWorld* collision)
{
    // The old count is read before the whole record is replaced, so a second call would leave 2
    // and fail the check for 1. The camera is fetched here because the body may be gone once the
    // run is over.
    lastRun = {lastRun.count + 1, mission, body,   freeMove, renderer,  sound,
               toolkit,           animator, motion, keyboard, collision, body ? body->GetCamera() : nullptr};
}

// Every service the engine thread asks for: the real classes, with stand-ins for the mission
// and the sound system, which the program does not carry yet.
void RegisterServices(ObjectTracker& factory)
{
    RegisterRenderTypes(factory);
    RegisterToolkitTypes(factory);
    RegisterMotionTypes(factory);
    RegisterPhysicsTypes(factory);
    RegisterInputTypes(factory);
    RegisterCameraBodyTypes(factory);
    RegisterControlTypes(factory);
    RegisterType<FakeService>(factory, Code::SoundSystem, [](const void*) -> void* { return new FakeService; });
    RegisterType<FakeService>(factory, Code::Mission, [](const void*) -> void* { return new FakeService; });
}

TEST_F(EngineThreadMainTest, TheAnswerToTheCheckDecidesWhetherTheMissionRunsWithTheNineServices)
{
    // Without a current context the check reads 0 and 0, so it fails and asks.
    for (int answer : {platform::box::AnswerYes, platform::box::AnswerNo}) {
        FactoryScope scope({RegisterServices});
        dialogs.shown.clear();
        dialogs.answer = answer;
        // The Yes pass leaves a count of 1, which would fail the No pass's check for 0.
        lastRun = {};
        const MissionRun previous = SetMissionRun(RecordRun);
        EngineThread engine;
        testing::internal::CaptureStdout();
        EngineThreadMain(&engine);
        testing::internal::GetCapturedStdout();
        // Put back before the first assertion that can leave the test, so a failure does not leave
        // RecordRun installed for later tests.
        SetMissionRun(previous);

        EXPECT_EQ(engineFinished.load(), 1);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().caption, "Warning");
        EngineFacade* facade = EngineFacade::Instance();
        if (answer == platform::box::AnswerNo) {
            EXPECT_EQ(lastRun.count, 0);
            continue;
        }
        ASSERT_EQ(lastRun.count, 1);
        // The scope still lives, so the facade can be asked again for each service; equal
        // addresses show that the mission got the shared instances, each in its own parameter.
        EXPECT_EQ(lastRun.mission, facade->GetMission(nullptr, 0, 0));
        // Body and camera are only tested against null, not followed: the routine destroys them
        // before it returns, as the first test shows.
        EXPECT_NE(lastRun.body, nullptr);
        EXPECT_NE(lastRun.camera, nullptr);
        EXPECT_EQ(lastRun.freeMove, facade->GetFreeMoveController());
        EXPECT_EQ(lastRun.renderer, facade->GetRenderer(nullptr, 0, 0, nullptr));
        EXPECT_EQ(lastRun.sound, facade->GetSoundSystem(nullptr));
        EXPECT_EQ(lastRun.toolkit, facade->GetModelToolkit());
        EXPECT_EQ(lastRun.animator, facade->GetSkeletalAnimator());
        EXPECT_EQ(lastRun.motion, facade->GetMotionController());
        EXPECT_EQ(lastRun.keyboard, facade->GetKeyboard(nullptr));
        EXPECT_EQ(lastRun.collision, facade->GetCollisionWorld());
    }
}

}  // namespace
