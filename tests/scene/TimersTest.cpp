/*
 * Drives three timers by setting their elapsed time by hand, so the checks need no clock. The
 * tables hold one case a row: a test starts a timer, sets the elapsed time, asks for the result
 * and then reads the running flag. That order matters for the blink timer, which stays running
 * past its duration until it is evaluated. The remaining tests cover this and how starting and
 * stopping treat the elapsed time.
 */
#include <gtest/gtest.h>

#include "scene/BlinkTimer.h"
#include "scene/StepTimers.h"

namespace {

struct BlinkCase {
    float duration, onMs, offMs;
    std::uint8_t defaultVisible, startHidden;
    float elapsed;
    bool visible;
    bool runningAfter;
};

class BlinkTable : public testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkTable, EvaluatesThePhaseOfWholeMilliseconds)
{
    const BlinkCase& c = GetParam();
    BlinkTimer blink;
    blink.Start(c.duration, c.onMs, c.offMs, c.defaultVisible, c.startHidden);
    blink.SetElapsed(c.elapsed);
    // Evaluate comes before IsRunning because evaluating is what ends a blink whose time is up.
    EXPECT_EQ(blink.Evaluate(), c.visible) << "elapsed " << c.elapsed;
    EXPECT_EQ(blink.IsRunning(), c.runningAfter);
}

// With 200 on and 200 off the period is 400: 200.9 truncates to 200 and is still visible, 201 is
// hidden, and 400 wraps to 0, visible again. The end is inclusive and compared without truncation:
// 2500 still runs, at 2500 % 400 = 100, while 2500.5 has ended and shows the default.
INSTANTIATE_TEST_SUITE_P(
    Blink, BlinkTable,
    testing::Values(
        // A death blink: 200 visible, 200 hidden, hidden afterwards.
        BlinkCase{2500, 200, 200, 0, 0, 0.0f, true, true}, BlinkCase{2500, 200, 200, 0, 0, 200.9f, true, true},
        BlinkCase{2500, 200, 200, 0, 0, 201.0f, false, true}, BlinkCase{2500, 200, 200, 0, 0, 399.9f, false, true},
        BlinkCase{2500, 200, 200, 0, 0, 400.0f, true, true}, BlinkCase{2500, 200, 200, 0, 0, 2500.0f, true, true},
        BlinkCase{2500, 200, 200, 0, 0, 2500.5f, false, false},
        // The player's revival stays visible afterwards.
        BlinkCase{2500, 200, 200, 1, 0, 2600.0f, true, false},
        // Each period starts hidden.
        BlinkCase{1000, 100, 300, 1, 1, 0.0f, false, true}, BlinkCase{1000, 100, 300, 1, 1, 300.0f, false, true},
        BlinkCase{1000, 100, 300, 1, 1, 301.0f, true, true}, BlinkCase{1000, 100, 300, 1, 1, 399.0f, true, true},
        // No blinking: visible at once and ended.
        BlinkCase{0, 0, 0, 1, 0, 0.0f, true, false},
        // A period that truncates to 0 ends the blink instead of dividing by zero.
        BlinkCase{2500, 0.4f, 0.4f, 0, 0, 10.0f, false, false},
        BlinkCase{2500, 0.4f, 0.4f, 1, 0, 10.0f, true, false}));

TEST(BlinkTimer, StartsVisibleUnlessStartedHiddenAndEndsOnlyWhenEvaluated)
{
    BlinkTimer blink;
    EXPECT_TRUE(blink.Evaluate()) << "a fresh timer shows its object";
    blink.Start(100, 10, 10, 0, 1);
    blink.SetElapsed(500);
    EXPECT_TRUE(blink.IsRunning()) << "running until a drawing evaluates it";
    EXPECT_FALSE(blink.Evaluate());
    EXPECT_FALSE(blink.IsRunning());
}

struct PhaseCase {
    float duration, elapsed;
    float progress;
    bool progressRunning;
    bool expired;
};

class PhaseTable : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseTable, ProgressAndCountdownStopAtTheirDuration)
{
    const PhaseCase& c = GetParam();
    ProgressTimer reach;
    reach.Start(c.duration);
    reach.SetElapsed(c.elapsed);
    EXPECT_FLOAT_EQ(reach.Progress(), c.progress);
    EXPECT_EQ(reach.IsRunning(), c.progressRunning);

    Countdown hold;
    hold.Start(c.duration);
    hold.SetElapsed(c.elapsed);
    EXPECT_EQ(hold.Expired(), c.expired);
    EXPECT_EQ(hold.IsRunning(), !c.expired);
}

// Reaching the duration counts as finished: 99.5 of 100 gives 0.995 and runs on, 100 gives 1 and
// stops. A later 250 is held at 1, and a duration of 0 gives 1 at once instead of 0 / 0.
INSTANTIATE_TEST_SUITE_P(Phases, PhaseTable,
                         testing::Values(PhaseCase{100, 0, 0.0f, true, false}, PhaseCase{100, 50, 0.5f, true, false},
                                         PhaseCase{100, 99.5f, 0.995f, true, false},
                                         PhaseCase{100, 100, 1.0f, false, true},
                                         PhaseCase{100, 250, 1.0f, false, true}, PhaseCase{0, 0, 1.0f, false, true}));

TEST(StepTimers, StartResetsTheElapsedTimeAndStoppingKeepsIt)
{
    ProgressTimer reach;
    // A leftover 70 goes in first, so the 0 read after Start proves a reset.
    reach.SetElapsed(70);
    reach.Start(40);
    EXPECT_EQ(reach.GetElapsed(), 0.0f);
    EXPECT_EQ(reach.GetDuration(), 40.0f);
    reach.SetElapsed(30);
    reach.SetRunning(0);
    EXPECT_EQ(reach.GetElapsed(), 30.0f);

    Countdown hold;
    hold.SetElapsed(70);
    hold.Start(40);
    EXPECT_EQ(hold.GetElapsed(), 0.0f);
    EXPECT_TRUE(hold.IsRunning());
    hold.SetElapsed(30);
    hold.SetRunning(0);
    EXPECT_EQ(hold.GetElapsed(), 30.0f);
}

}  // namespace
