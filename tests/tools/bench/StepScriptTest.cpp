#include "tools/bench/StepScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tools/bench/GameWindow.h"

namespace {

float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Two plays of the script from a fresh mission: the same steps, the same verdicts and the
// very same positions, and the fighters really moved.
TEST(StepScript, PlaysTheSameTwiceInARow)
{
    // The window stays for the process, as the game's does: the GL driver stays loaded.
    static std::string why;
    static bench::GameWindow* window = bench::GameWindow::Open(false, why).release();
    ASSERT_NE(window, nullptr) << why;

    constexpr std::int64_t Steps = 600;
    const bench::StepScriptRun first = bench::PlayStepScript(window->Handle(), 64, 48, Steps);
    ASSERT_TRUE(first.played) << first.why;
    const bench::StepScriptRun second = bench::PlayStepScript(window->Handle(), 64, 48, Steps);
    ASSERT_TRUE(second.played) << second.why;

    EXPECT_EQ(first.steps, Steps);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.firstVerdictStep, first.firstVerdictStep);
    EXPECT_EQ(second.firstVerdict, first.firstVerdict);
    ASSERT_EQ(first.positions.size(), first.startPositions.size());
    ASSERT_EQ(second.positions.size(), first.positions.size());
    int moved = 0;
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(second.positions[i][c], first.positions[i][c]) << "object " << i << " axis " << c;
        if (Distance(first.positions[i], first.startPositions[i]) > 1.0f)
            ++moved;
    }
    // The player and the enemies close in on each other; the map stands still.
    EXPECT_GE(moved, 3);
}

}  // namespace
