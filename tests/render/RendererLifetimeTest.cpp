#include <GL/gl.h>

#include <thread>

#include "app/facade/EngineFacade.h"
#include "platform/Dialogs.h"
#include "render/RenderTypes.h"
#include "tests/render/RendererFixture.h"
#include "tests/support/FactoryScope.h"

namespace {

// The engine thread's course: the renderer is made and draws on one thread, which lets go of
// the context before it ends; the main thread then destroys it.
TEST(RendererThread, DrawsOnTheEngineThreadAndIsTornDownOnTheMainThread)
{
    ASSERT_NE(TestWindow(), nullptr);
    GLCamera camera;
    TexturedRenderer* renderer = nullptr;
    bool hadContext = false;
    Rgba drawn{};
    std::thread engine([&] {
        renderer = new TexturedRenderer(TestWindow(), TestWidth, TestHeight, &camera);
        hadContext = renderer->HasContext();
        FrameCapture capture;
        renderer->SetClearColor(0, 128, 255);
        renderer->RenderFrame(nullptr, nullptr, nullptr);
        drawn = capture.Pixel(TestWidth / 2, TestHeight / 2);
        renderer->ReleaseContext();
    });
    engine.join();
    ASSERT_TRUE(hadContext);
    EXPECT_EQ(drawn, (Rgba{0, 128, 255, 255}));
    // Nothing is current here until teardown takes the context over.
    delete renderer;

    // The window can carry a new context at once.
    TexturedRenderer next(TestWindow(), TestWidth, TestHeight, &camera);
    EXPECT_TRUE(next.HasContext());
}

class RecordingDialogs final : public platform::Dialogs {
public:
    int Show(WindowHandle boxOwner, const char* boxText, const char* boxCaption, unsigned boxStyle) override
    {
        ++shown;
        owner = boxOwner;
        text = boxText;
        caption = boxCaption;
        style = boxStyle;
        return platform::box::AnswerOk;
    }
    int shown = 0;
    WindowHandle owner = reinterpret_cast<WindowHandle>(1);
    std::string text, caption;
    unsigned style = 0;
};

TEST(RendererWithoutFormat, ShowsTheBoxMakesNoContextAndStillRunsItsFades)
{
    RecordingDialogs dialogs;
    platform::SetSystemDialogs(&dialogs);
    ScriptedClock clock;
    platform::SetSystemClock(&clock);
    GLCamera camera;
    {
        TexturedRenderer renderer(nullptr, 640, 480, &camera);
        EXPECT_FALSE(renderer.HasContext());
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_EQ(dialogs.owner, nullptr);
        EXPECT_EQ(dialogs.text, "没找到合适的显示模式");
        EXPECT_EQ(dialogs.caption, "Error");
        EXPECT_EQ(dialogs.style, platform::box::Ok | platform::box::IconExclamation);
        EXPECT_FLOAT_EQ(camera.GetAspect(), 640.0f / 480.0f);

        renderer.FadeOut(100.0f, FadeBoth, nullptr);
        clock.now += 150;
        renderer.RenderFrame(nullptr, nullptr, nullptr);
        renderer.RenderFrame(nullptr, nullptr, nullptr);
        EXPECT_TRUE(renderer.IsFadeDone());
    }
    platform::SetSystemClock(nullptr);
    platform::SetSystemDialogs(nullptr);
}

TEST(RenderTypes, TheFacadeMakesTheCameraAndTheRendererThatSetsItsProjection)
{
    ASSERT_NE(TestWindow(), nullptr);
    FactoryScope scope({RegisterRenderTypes});
    EngineFacade* facade = EngineFacade::Instance();
    GLCamera* camera = facade->NewCamera();
    ASSERT_NE(camera, nullptr);
    TexturedRenderer* renderer = facade->GetRenderer(TestWindow(), 200, 100, camera);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->HasContext());
    EXPECT_EQ(facade->GetRenderer(nullptr, 0, 0, nullptr), renderer);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    EXPECT_EQ(camera->GetFovy(), 54.0f);
    EXPECT_EQ(scope.LiveCount(), 2u);
    facade->Destroy(camera);
    EXPECT_EQ(camera, nullptr);
    EXPECT_EQ(scope.LiveCount(), 1u);
}

}  // namespace
