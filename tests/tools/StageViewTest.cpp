#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scene/FighterActions.h"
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

struct Climb {
    const char* name;
    float x, y, z;
    int area, areaAbove;
};

// The player walking at each ladder from in front of its foot, climbing it and stepping off its
// top, the follow camera behind: the stage leaves at least 80% of the climber in view in at
// least 95% of the frames once the camera has settled, and never hides it wholly.
TEST_F(StageViewTest, TheFollowCameraKeepsTheClimberInViewOnEveryLadder)
{
    ASSERT_TRUE(OpenView()) << "no GL window or context";
    const Climb climbs[] = {
        {"sp00_l", 2275, 60, 200, 0, 1},
        {"sp02_l", 2975, 610, -60, 2, 3},
        {"sp03_l", 2205, 1110, -288, 3, 4},
    };
    int section = 0;
    for (const Climb& c : climbs) {
        SCOPED_TRACE(c.name);
        Actor& climber = AddPlayer(c.x, c.y, c.z, Facing::MinusZ, c.area);
        // Shown all along: no revival blink.
        climber.GetBody().GetBlinkTimer()->Start(0, 0, 0, 1, 0);
        objects[3] = &climber;
        player = &climber;
        renderer->LoadSceneTextures(objects);
        viewer.SetTarget(&climber);
        viewer.SetCell(0);
        viewer.SetArea(c.area);
        viewer.LookAt(c.x - 300, c.y + 300, c.z + 300, c.x, c.y, c.z);
        auto walkOn = [](Actor& a) { FighterActions::MoveForward(a); };
        bool climbed = false;
        for (int frame = 0; frame < 1500 && !climbed; ++frame) {
            Frame(walkOn);
            ViewerFrame();
            renderer->RenderFrame(&viewer, &objects, nullptr);
            view.Frame(section, objects, &viewer, FrameMs);
            climbed = climber.GetArea() == c.areaAbove && IsFree(climber);
        }
        EXPECT_TRUE(climbed) << "the climb never ended";
        const StageView::Figures& f = view.Of(section);
        std::printf("%s: ", c.name);
        EXPECT_GT(f.measured, 40);
        EXPECT_GE(f.wellSeen * 100, f.measured * 95) << "the stage covered the climber";
        EXPECT_EQ(f.longestHiddenMs, 0);
        climber.SetPosition(-9000, 0, -9000);
        climber.SetCell(-1);
        ++section;
    }
    view.Print();
}

}  // namespace
