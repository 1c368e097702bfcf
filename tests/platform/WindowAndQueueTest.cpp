/*
 * Checks window creation, the display mode list and the main thread's message queue, by default on
 * a driver that needs no screen. Window messages reach a procedure that records their ids in
 * globals, which the test reads once creation returns. The queue test plays both sides: a second
 * thread posts messages and a request, while the test's own thread acts as the main one and pumps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Display.h"
#include "platform/MainQueue.h"
#include "platform/Window.h"

namespace {

// Windows without a display server (unless the run chose a driver itself).
const bool offscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;

// Filled by RecordingProcedure, which has no other way to reach the test; cleared before a window
// is created so that only its messages count.
std::vector<std::uint32_t> received;
std::intptr_t createParam = 0;

std::intptr_t RecordingProcedure(WindowHandle, std::uint32_t id, std::uintptr_t, std::intptr_t lparam)
{
    received.push_back(id);
    if (id == platform::msg::NcCreate)
        createParam = lparam;
    // Creation goes on after a 0 for NcCreate; the test relies on that when it expects a window.
    return 0;
}

TEST(Window, CreationDeliversNcCreateThenCreateBeforeReturning)
{
    ASSERT_TRUE(offscreen);
    ASSERT_TRUE(platform::InitializeVideo()) << "no video driver";
    received.clear();
    int marker = 0;
    platform::WindowSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.visible = false;
    WindowHandle window = platform::CreateAppWindow(spec, RecordingProcedure, &marker);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(received, (std::vector<std::uint32_t>{platform::msg::NcCreate, platform::msg::Create}));
    EXPECT_EQ(createParam, reinterpret_cast<std::intptr_t>(&marker));
    int width = 0, height = 0;
    platform::GetClientSize(window, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    platform::SetWindowUserData(window, &marker);
    EXPECT_EQ(platform::GetWindowUserData(window), &marker);
    platform::DestroyAppWindow(window);
}

TEST(Display, ModesAscendAndAZeroSizeIsRefused)
{
    ASSERT_TRUE(platform::InitializeVideo());
    const auto modes = platform::SystemDisplay().Modes();
    // Width and height are packed into one number, so width decides first: 640x480 gives 6400480,
    // below 800x600 with 8000600. Equal neighbours pass too.
    for (std::size_t i = 1; i < modes.size(); ++i)
        EXPECT_LE(modes[i - 1].width * 10000 + modes[i - 1].height, modes[i].width * 10000 + modes[i].height);
    EXPECT_FALSE(platform::SystemDisplay().ChangeToFullScreen(0, 0, 16));
    EXPECT_FALSE(platform::SystemDisplay().ChangeToFullScreen(12345, 17, 16));
}

TEST(MainQueue, PostsFromOtherThreadsAndRunsTheirRequestsOnTheMainThread)
{
    auto& queue = platform::MainQueue::Instance();
    // Must come before the other thread starts, since OnMainThread is judged against the thread
    // adopted here.
    queue.AdoptCurrentThread();
    platform::Message drained;
    // Messages left by earlier tests would upset the exact count below.
    while (queue.Peek(drained)) {
    }
    std::atomic<bool> ranOnMain{false};
    std::thread other([&] {
        queue.Post(nullptr, 0x8001, 0, 7);
        // The request runs while this test's thread pumps with Peek, and it does not show up as a
        // message. That leaves two entries in got: the post and the quit.
        queue.RunOnMainThread([&] { ranOnMain = queue.OnMainThread(); });
        queue.PostQuit(0);
    });
    std::vector<platform::Message> got;
    platform::Message message;
    while (got.empty() || got.back().id != platform::msg::Quit) {
        if (queue.Peek(message))
            got.push_back(message);
    }
    other.join();
    EXPECT_TRUE(ranOnMain);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, 0x8001u);
    EXPECT_EQ(got[0].lparam, 7);
}

}  // namespace
