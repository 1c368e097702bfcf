#include <gtest/gtest.h>

#include "app/EngineFailure.h"
#include "app/EngineFlags.h"
#include "app/EngineThread.h"
#include "app/facade/EngineFacade.h"
#include "app/factory/CreationArgs.h"
#include "platform/Dialogs.h"
#include "render/GLCamera.h"
#include "scene/CameraBody.h"
#include "tests/app/ScriptedPlatform.h"
#include "tests/support/FactoryScope.h"

namespace {

struct ThrowsOnCreation {
    ThrowsOnCreation() { throw MemoryAllocateException(); }
};

// The real camera and its body; every other service stays absent.
void RegisterCameraAndBody(ObjectTracker& factory)
{
    RegisterType<GLCamera>(factory, Code::GLCamera, [](const void*) -> void* { return new GLCamera; });
    RegisterType<CameraBody>(factory, Code::CameraBody, [](const void* args) -> void* {
        return new CameraBody(static_cast<const CameraArgs*>(args)->camera);
    });
}

class EngineThreadMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineRunning.store(0);
        engineFinished.store(0);
        TakeEngineFailure();
        dialogs.answer = platform::box::AnswerNo;
        platform::SetSystemDialogs(&dialogs);
    }
    void TearDown() override
    {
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
    EXPECT_EQ(engineRunning.load(), 1);
    EXPECT_EQ(engineFinished.load(), 1);
    EXPECT_EQ(scope.LiveCount(), 0u);
    EXPECT_EQ(TakeEngineFailure(), nullptr);
}

TEST_F(EngineThreadMainTest, AFailedCreationIsHandedToTheMainThreadAndTheThreadStillFinishes)
{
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
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), MemoryAllocateException);
}

TEST_F(EngineThreadMainTest, StartRunsTheRoutineOnItsOwnThreadAndTheDestructorWaits)
{
    FactoryScope scope({RegisterCameraAndBody});
    testing::internal::CaptureStdout();
    {
        EngineThread engine;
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
