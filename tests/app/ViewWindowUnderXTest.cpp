// Run under Xvfb (1024x768, one display mode) by the app.view_window_under_x test.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppTypes.h"
#include "app/EngineFlags.h"
#include "app/EngineThread.h"
#include "app/ViewWindow.h"
#include "app/facade/EngineFacade.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "tests/app/ScriptedPlatform.h"
#include "tests/support/FactoryScope.h"

namespace {

struct SizeCase {
    const char* name;
    int width, height;
    bool displayAgrees;  // a display that offers every size, whatever the window system can set
    bool expectFullScreen;
    int expectWidth, expectHeight;  // 0: whatever the window's drawable is
};

class ViewWindowUnderX : public testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::InitializeVideo()) << "no X display";
        engineRunning.store(0);
        engineFinished.store(0);
        dialogs.answer = platform::box::AnswerNo;
        platform::SetSystemDialogs(&dialogs);
        platform::ShowCursor(true);
    }
    void TearDown() override
    {
        platform::SetSystemDisplay(nullptr);
        platform::SetSystemDialogs(nullptr);
        platform::ShowCursor(true);
        engineRunning.store(0);
        engineFinished.store(0);
    }

    ScriptedDialogs dialogs;
};

// The engine thread starts inside the window's creation; it must get the size the window's
// drawable really has once it is switched, shown and maximised.
TEST_P(ViewWindowUnderX, TheEngineThreadGetsTheDrawablesSize)
{
    const SizeCase& c = GetParam();
    ScriptedDisplay agreeing;
    agreeing.grant = true;
    if (c.displayAgrees)
        platform::SetSystemDisplay(&agreeing);

    WindowHandle handle = nullptr;
    {
        FactoryScope scope{{RegisterAppTypes}};  // the window and the engine thread, no services
        EngineFacade& facade = *EngineFacade::Instance();
        ViewWindow* view = facade.GetViewWindow(nullptr, nullptr, 0, 0, c.width, c.height);
        ASSERT_NE(view, nullptr);
        handle = view->Create();
        ASSERT_NE(handle, nullptr);
        EngineThread* engine = facade.GetEngineThread();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->GetWindowHandle(), handle);

        int drawableWidth = 0, drawableHeight = 0;
        platform::GetClientSize(handle, drawableWidth, drawableHeight);
        EXPECT_EQ(engine->GetWidth(), drawableWidth);
        EXPECT_EQ(engine->GetHeight(), drawableHeight);
        if (c.expectWidth > 0) {
            EXPECT_EQ(drawableWidth, c.expectWidth);
            EXPECT_EQ(drawableHeight, c.expectHeight);
        }
        EXPECT_EQ(platform::IsFullScreen(handle), c.expectFullScreen);
        EXPECT_EQ(view->IsFullScreen(), c.expectFullScreen);
        EXPECT_EQ(platform::IsCursorShown(), !c.expectFullScreen);

        for (int i = 0; i < 500 && !engineFinished.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(engineFinished.load(), 1);
    }
    platform::DestroyAppWindow(handle);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ViewWindowUnderX,
    testing::Values(SizeCase{"AModeTheDisplayHas", 1024, 768, false, true, 1024, 768},
                    SizeCase{"ASizeTheDisplayRefuses", 800, 600, false, false, 0, 0},
                    SizeCase{"NoSizeOpensAtTheDesktopsSize", 0, 0, false, false, 1024, 768},
                    // The display agrees but the window system has no such mode: it would settle
                    // for a larger one, or for none.
                    SizeCase{"ASmallerModeTheWindowSystemRefuses", 800, 600, true, false, 0, 0},
                    SizeCase{"ALargerModeTheWindowSystemRefuses", 2048, 1536, true, false, 0, 0}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// The window system keeps a display mode a program set after the program has gone: the
// teardown takes a full-screen window out of its mode before closing it, and says so.
TEST_F(ViewWindowUnderX, TheTeardownGivesBackTheFullScreenWindowsMode)
{
    {
        FactoryScope scope{{RegisterAppTypes}};
        ViewWindow* view = EngineFacade::Instance()->GetViewWindow(nullptr, nullptr, 0, 0, 1024, 768);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Create(), nullptr);
        ASSERT_TRUE(view->IsFullScreen());
        for (int i = 0; i < 500 && !engineFinished.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const platform::VideoRelease release = platform::ShutdownVideo();
    EXPECT_EQ(release.windowsClosed, 1);
    EXPECT_EQ(release.fullScreenLeft, 1);
    EXPECT_EQ(platform::ShutdownVideo().windowsClosed, 0);
}

}  // namespace
