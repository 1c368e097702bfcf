/*
 * Checks the choice of the display size, the window style and the reporting of exceptions by the
 * message pump. Scripted displays, message sources and dialogs stand in for the platform, so each
 * test sets the input and reads back what was shown or printed. The handler tests share global
 * engine flags, a stored failure and a dialog pointer, which their fixture resets around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppMain.h"
#include "app/EngineFailure.h"
#include "app/EngineFlags.h"
#include "app/ViewWindow.h"
#include "app/exceptions/KeshException.h"
#include "tests/app/ScriptedPlatform.h"

namespace {

TEST(DisplaySize, IsTheLastModeThatDiffersFromTheDesktop)
{
    // Against a desktop of 1024 x 768, the list 640 x 480, 800 x 600, 1024 x 768, 1024 x 768 gives
    // 800 x 600: later modes equal to the desktop do not displace an earlier differing one. Colour
    // depth plays no part in the comparison, and a list without a differing mode gives 0 x 0.
    const struct {
        std::vector<platform::DisplayMode> modes;
        int expectWidth, expectHeight;
    } cases[] = {
        {{}, 0, 0},
        {{{1024, 768, 32}}, 0, 0},
        {{{800, 600, 16}, {1024, 768, 32}, {1280, 1024, 32}}, 1280, 1024},
        {{{800, 600, 16}, {1024, 768, 16}, {1024, 768, 32}}, 800, 600},
        {{{640, 480, 16}, {800, 600, 16}, {1024, 768, 32}, {1024, 768, 16}}, 800, 600},
        {{{1024, 600, 16}, {1024, 768, 16}}, 1024, 600},  // one differing side is enough
    };
    for (const auto& c : cases) {
        ScriptedDisplay display;
        display.desktopWidth = 1024;
        display.desktopHeight = 768;
        display.modes = c.modes;
        // Starting from -1 shows that the function writes its results even when it finds no mode,
        // since 0 is then expected.
        int width = -1, height = -1;
        ChooseDisplaySize(display, width, height);
        EXPECT_EQ(width, c.expectWidth);
        EXPECT_EQ(height, c.expectHeight);
    }
}

TEST(ViewWindowStyle, FullScreenIsAPopupOtherwiseMaximised)
{
    ViewWindow window(nullptr, nullptr, 0, 0, 800, 600);
    const platform::WindowSpec full = window.SpecFor(true);
    EXPECT_TRUE(full.popup);
    EXPECT_FALSE(full.maximised);
    EXPECT_TRUE(full.visible);
    EXPECT_EQ(full.width, 800);
    EXPECT_EQ(full.height, 600);
    EXPECT_EQ(full.x, 0);
    // Wrapped in std::string so that the characters are compared and not the addresses.
    EXPECT_EQ(std::string(full.title), "");
    const platform::WindowSpec overlapped = window.SpecFor(false);
    EXPECT_FALSE(overlapped.popup);
    EXPECT_TRUE(overlapped.maximised);
    EXPECT_TRUE(overlapped.visible);
}

// Routes dialogs to a scripted object and starts each test with both engine flags at 0 and no
// stored failure.
class Handlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineRunning.store(0);
        engineFinished.store(0);
        platform::SetSystemDialogs(&dialogs);
        // Taking the failure also removes it, so one left by an earlier test is not reported in
        // this one.
        TakeEngineFailure();
    }
    void TearDown() override
    {
        // The dialogs object dies with the fixture, so the global pointer to it must be dropped
        // first.
        platform::SetSystemDialogs(nullptr);
        engineRunning.store(0);
        engineFinished.store(0);
    }

    // Pumps a script whose first dispatch throws; returns standard output.
    std::string PumpThrowing(const std::function<void()>& raise)
    {
        ScriptedSource source;
        // The key message is there to throw; the quit message behind it lets the pump end once it
        // has been resumed.
        source.queue = {{nullptr, platform::msg::KeyDown, 0, 0}, {nullptr, platform::msg::Quit, 0, 0}};
        // Without this flag the quit message would throw as well, and the resumed pump would not
        // get a normal dispatch.
        bool thrown = false;
        source.onDispatch = [&](const platform::Message&) {
            if (!thrown) {
                thrown = true;
                raise();
            }
        };
        testing::internal::CaptureStdout();
        PumpWithHandlers(source, owner);
        // Counts dispatched messages, including the one that threw: key and quit make 2.
        passes = source.dispatched.size();
        return testing::internal::GetCapturedStdout();
    }

    ScriptedDialogs dialogs;
    WindowHandle owner = reinterpret_cast<WindowHandle>(0x1234);
    std::size_t passes = 0;
};

TEST_F(Handlers, ReportEachExceptionAndPumpAgain)
{
    // The two file exceptions open a box as well as printing, while the others only print. A
    // detail that was not set is printed as (null). A bare KeshException and a thrown int share
    // the same last handler, so what is thrown need not belong to the exception family.
    const struct {
        std::function<void()> raise;
        std::string output;
        std::string boxText;
    } cases[] = {
        {[] { throw FileNotMatchException().SetRequiredType("MDL"); },
         "catch KeshFileNotMatchException!\nrequired file type:MDL\n", "file format wrong!"},
        {[] { throw FileVersionNotMatchException().SetRequiredVersion("4.0"); },
         "catch KeshFileVersionNotMatchException!\nrequired file Version:4.0\n", "file version not match!"},
        {[] { throw NullPointerException(); },
         "catch KeshNullPointerException!\nException locate:(null)\nException descript:(null)\n", ""},
        {[] { throw MemoryAllocateException(); },
         "catch KeshMemoryAllocateException!\nException locate:(null)\nException descript:(null)\n", ""},
        {[] { throw KeshException(); }, "catch Other Exception!\n", ""},
        {[] { throw 7; }, "catch Other Exception!\n", ""},
        {[] { throw FileNotMatchException(); }, "catch KeshFileNotMatchException!\nrequired file type:(null)\n",
         "file format wrong!"},
    };
    for (const auto& c : cases) {
        // The dialogs object outlives each case, so boxes from the case before would spoil the
        // count.
        dialogs.shown.clear();
        EXPECT_EQ(PumpThrowing(c.raise), c.output);
        EXPECT_EQ(passes, 2u);  // the quit after the exception was still dispatched
        if (c.boxText.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            // An assertion that stops the test, because the next lines index the first entry.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, c.boxText);
            EXPECT_EQ(dialogs.shown[0].caption, "Error");
            EXPECT_EQ(dialogs.shown[0].style, 0x30u);
            EXPECT_EQ(dialogs.shown[0].owner, owner);
        }
    }
}

TEST_F(Handlers, AnExceptionLeftByTheEngineThreadIsReportedOnce)
{
    try {
        throw FileNotMatchException().SetRequiredType("MDL");
    } catch (...) {
        // The exception must be stored inside the catch block; outside it std::current_exception()
        // would be null.
        StoreEngineFailure(std::current_exception());
    }
    // Both flags at 1 are the state in which an engine thread leaves them after its routine has
    // ended.
    engineRunning.store(1);
    engineFinished.store(1);
    ScriptedSource source;
    testing::internal::CaptureStdout();
    PumpWithHandlers(source, owner);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "catch KeshFileNotMatchException!\nrequired file type:MDL\n");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "file format wrong!");
    // Null here means that the pump took the failure out when reporting it, so a second pump would
    // find nothing to report.
    EXPECT_EQ(TakeEngineFailure(), nullptr);
}

}  // namespace
