#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/StageView.h"
#include "tests/tools/StageViewScene.h"

namespace {

class StageViewTest : public StageViewScene {
protected:
    StageView view;
};

// The first fight's first ten seconds with the player standing still at its spawn while the
// enemies come for it: the stage leaves at least 80% of the player in view in at least 95% of
// the frames and never hides it wholly for more than a second.
TEST_F(StageViewTest, TheFollowCameraKeepsTheStandingPlayerInViewInTheFirstFight)
{
    ASSERT_TRUE(OpenView()) << "no GL window or context";
    PlaceSection(4);
    constexpr int Frames = 10000 / FrameMs;
    for (int frame = 0; frame < Frames; ++frame) {
        const bool shot = frame == 0 || frame == 200 || frame == 400 || frame == 600;
        DrawnFrame(shot ? "first-fight-" + std::to_string(frame * FrameMs / 1000) + "s" : "");
        view.Frame(4, objects, &viewer, FrameMs);
    }
    view.Print();
    const StageView::Figures& f = view.Of(4);
    EXPECT_GT(f.measured, Frames / 2);
    EXPECT_EQ(f.offScreen, 0) << "the player left the picture";
    EXPECT_GE(f.wellSeen, f.measured * 95 / 100);
    EXPECT_LE(f.longestHiddenMs, 1000);
}

}  // namespace
