/*
 * Checks a clock that stands in for the system clock while it exists and moves only by sleeps,
 * explicit steps, presented frames or, when asked, readings. Constructing it installs it and
 * destroying it restores the real clock, so its scope decides which time the code under test sees.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/GlContext.h"
#include "platform/SteppedClock.h"
#include "platform/Window.h"

namespace {

TEST(SteppedClock, SleepsAndReadsMoveItWithoutWaiting)
{
    // Steps of 15 ms from a start of 1000 ms: the sleep below gives 1000 + 60000 = 61000, and each
    // step after that adds 15.
    platform::SteppedClock clock(15, 1000);
    platform::Clock& system = platform::SystemClock();
    EXPECT_EQ(&system, &clock);
    const auto start = std::chrono::steady_clock::now();
    system.Sleep(60000);
    // Measured with the standard library's clock, which the stepped one does not replace.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(system.Milliseconds(), 61000u);
    EXPECT_EQ(system.Milliseconds(), 61000u) << "a reading alone moves the clock only when asked";
    clock.SetAdvanceOnRead(true);
    EXPECT_EQ(system.Milliseconds(), 61015u);
    EXPECT_EQ(system.Milliseconds(), 61030u);
    clock.SetAdvanceOnRead(false);
    clock.Advance();
    EXPECT_EQ(system.Milliseconds(), 61045u);
}

TEST(SteppedClock, GivesBackTheRealClockWhenItEnds)
{
    {
        platform::SteppedClock clock;
    }
    const std::uint32_t before = platform::SystemClock().Milliseconds();
    platform::SystemClock().Sleep(20);
    // The unsigned difference stays right even if the counter wraps between the two readings.
    EXPECT_GE(platform::SystemClock().Milliseconds() - before, 20u);
}

// Each frame a window presents moves the clock by one step.
TEST(WindowSteppedClock, EveryPresentedFrameIsOneStep)
{
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(platform::InitializeVideo()) << "no video driver";
    ASSERT_TRUE(platform::RequestPixelFormat(0));
    platform::WindowSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.visible = false;
    WindowHandle window = platform::CreateAppWindow(spec, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    platform::GlContext::Status status = platform::GlContext::Status::Ready;
    auto context = platform::GlContext::Create(window, status);
    ASSERT_NE(context, nullptr) << "no GL context on the offscreen driver";

    // Created only after the window and context, so the count starts at 0 and four swaps of 15 ms
    // give 60.
    platform::SteppedClock clock(15, 0);
    for (int i = 0; i < 4; ++i)
        context->SwapBuffers();
    EXPECT_EQ(clock.Milliseconds(), 60u);
    // The context goes before the window it was created for.
    context.reset();
    platform::DestroyAppWindow(window);
}

}  // namespace
