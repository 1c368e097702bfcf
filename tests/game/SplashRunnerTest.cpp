/*
 * Runs SplashRunner's two pages on a fake clock and checks their timing, layout and response to
 * Enter. Drawn frames and sleeps both move the clock, but only frames reach the renderer's record,
 * so a sleeping page shows up as a gap between fade start times and not as frames. Keys are either
 * held before Run or changed from the renderer's frame hook, and the checks read the fakes'
 * records after Run returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/SplashRunner.h"
#include "tests/game/RunnerFixtures.h"

namespace {

// Member order matters: the renderer keeps a reference to the clock and the controller is given
// the keyboard's address, so clock and keyboard are declared before them. The runner comes last
// and is therefore destroyed first, while the fakes still exist.
struct Splash {
    Splash()
    {
        controllers[3] = controller.get();
        args.controllers = &controllers;
        args.keyboard = &keys;
        args.measurer = &measurer;
        args.renderer = &renderer;
    }

    // The frames of the wait for Enter: those drawn while no fade ran.
    int WaitingFrames() const { return renderer.UnfadedFrames(); }

    FakeClock clock;
    FakeDialogs dialogs;
    FakeKeys keys;
    FakeMeasurer measurer;
    FakeRenderer renderer{clock};
    std::unique_ptr<FighterController> controller = PlayerController(&keys);
    ControllerMap controllers;
    RunArgs args;
    SplashRunner runner{nullptr, 800.0f, 600.0f};
};

TEST(SplashRunnerTest, EnterHeldFromTheStartStillShowsPageOneInFull)
{
    Splash s;
    s.keys.Hold({platform::key::Enter, platform::key::Escape, platform::key::P});

    EXPECT_FALSE(s.runner.Run(s.args));

    ASSERT_EQ(s.renderer.fades.size(), 4u);
    const bool fadesIn[] = {true, false, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.renderer.fades[i].ms, 500.0f);
        EXPECT_EQ(s.renderer.fades[i].mode, FadeOverlay);
        EXPECT_EQ(s.renderer.fades[i].in, fadesIn[i]);
    }
    // Page one: 500 ms in, 1500 ms asleep, 500 ms out, whatever the keys.
    EXPECT_EQ(s.renderer.fades[1].startedAt - s.renderer.fades[0].startedAt, 2000u);
    EXPECT_EQ(s.clock.sleeps, std::vector<std::uint32_t>{1500});
    // Page two fades in completely, one frame is drawn while Enter is seen, then it fades out.
    EXPECT_EQ(s.renderer.fades[2].startedAt, s.renderer.fades[1].startedAt + 500);
    // Enter is already down when the wait begins, so the wait lasts for a single frame.
    EXPECT_EQ(s.WaitingFrames(), 1);
    // Each 500 ms fade takes 50 frames of 10 ms; the 1500 ms sleep adds none, which gives 201 in
    // all.
    EXPECT_EQ(s.renderer.frames.size(), 50u + 50u + 50u + 1u + 50u);
    for (const auto& frame : s.renderer.frames) {
        EXPECT_FALSE(frame.scene);
        EXPECT_TRUE(frame.overlay);
    }
    EXPECT_TRUE(s.dialogs.asked.empty());
    EXPECT_EQ(s.renderer.clearColours, (std::vector<std::vector<int>>{{0, 0, 0}, {243, 191, 63}}));
}

TEST(SplashRunnerTest, PagesAreCentredInTheirColoursAndFonts)
{
    Splash s;
    s.keys.Hold({platform::key::Enter});
    s.runner.Run(s.args);

    // The first frame belongs to page one's fade-in and the last to page two's fade-out, so these
    // two show both pages.
    const auto& first = s.renderer.frames.front().texts;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text.size(), 16u);
    const std::int32_t firstWidth = 12 * 16 + 1;
    // Sixteen characters measure 193 wide, and integer division halves that to 96, so x is 304;
    // half the height of 25 becomes 12, so y is 288.
    EXPECT_EQ(first[0].x, 400 - firstWidth / 2);
    EXPECT_EQ(first[0].y, 300 - 12);
    EXPECT_EQ(first[0].colour, 0x00CC0000u);
    EXPECT_EQ(first[0].font.height, -36);

    const auto& second = s.renderer.frames.back().texts;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text.size(), 14u);
    EXPECT_EQ(second[1].text.size(), 37u);
    const std::int32_t titleX = 400 - (12 * 14 + 1) / 2;
    EXPECT_EQ(second[0].x, titleX);
    EXPECT_EQ(second[0].y, 288);
    // The second line is placed from the title and not centred itself: the title starts at 400 -
    // 84 = 316, so this line starts at 416, one text height above it.
    EXPECT_EQ(second[1].x, titleX + 100);
    EXPECT_EQ(second[1].y, 288 - 25);
    EXPECT_EQ(second[0].colour, 0x00CCCC00u);
    EXPECT_EQ(second[1].colour, 0x00CCCC00u);
    EXPECT_EQ(second[0].font.height, -36);
    EXPECT_EQ(second[1].font.height, -20);
    EXPECT_EQ(second[1].font.weight, 800);
    EXPECT_FALSE(second[1].font.italic);
}

TEST(SplashRunnerTest, EnterDuringThePageTwoFadeInIsNotNoticed)
{
    Splash s;
    int waited = 0;
    // Frames 101-150 are page two's fade-in: Enter goes down in it and up in its last frame;
    // it goes down again in the 30th frame of the wait.
    s.renderer.onFrame = [&](FakeRenderer& renderer, OverlayList*) {
        const std::size_t drawn = renderer.frames.size();
        if (drawn > 100 && drawn < 150)
            s.keys.Hold({platform::key::Enter});
        else if (drawn == 150)
            s.keys.Hold({});
        else if (drawn > 150 && ++waited == 30)
            s.keys.Hold({platform::key::Enter});
    };

    EXPECT_FALSE(s.runner.Run(s.args));
    // Thirty frames pass before Enter goes down, and the frame in which it is seen is drawn too.
    // Had the press during the fade-in been remembered, the wait would have ended sooner.
    EXPECT_EQ(s.WaitingFrames(), 31);
    EXPECT_EQ(s.renderer.fades.size(), 4u);
}

}  // namespace
