/*
 * Plays the mission title to its end three times, with Enter never pressed, held from the start,
 * and pressed in mid-flight, and checks what the fakes recorded. Title puts a map object and a
 * player into the shared rig, and each case builds a fresh one. The renderer's frame callback is
 * how a key goes down while Run is still busy, so it has to be set before Run is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/MissionTitleRunner.h"
#include "scene/SceneObject.h"
#include "tests/game/SceneRunnerRig.h"

namespace {

struct Title : SceneRunnerRig {
    Title()
    {
        objects[2] = &mapObject;
        objects[3] = &player;
        args.measurer = &measurer;
    }

    SceneObject mapObject{&model.model, Kind::Map};
    PlayerActor player{&model.model, Kind::Player};
    MissionTitleRunner runner{nullptr, 800.0f, 600.0f};
};

TEST(MissionTitleRunnerTest, FlyOverAndItsSkipping)
{
    struct Case {
        int enterAfterFrames;  // -1: never; 0: held from the start
        int framesBeforeTheFade;
        bool secondLegFlown;
        std::vector<std::uint32_t> sleeps;
    } cases[] = {
        {-1, -1, true, {}},
        {0, 1, false, {500}},
        {50, 51, false, {500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enterAfterFrames);
        Title s;
        if (c.enterAfterFrames == 0)
            s.keys.Hold({platform::key::Enter});
        s.renderer.onFrame = [&](FakeRenderer& renderer, OverlayList*) {
            // The frame is already recorded when this runs, so the count is at least 1: the 0 case
            // has to hold Enter before Run, and -1 matches no count.
            if (static_cast<int>(renderer.frames.size()) == c.enterAfterFrames)
                s.keys.Hold({platform::key::Enter});
        };

        EXPECT_FALSE(s.runner.Run(s.args));

        if (c.framesBeforeTheFade >= 0) {
            EXPECT_EQ(s.renderer.UnfadedFrames(), c.framesBeforeTheFade);
        }
        const float x = s.viewer.GetPosition(0);
        if (c.secondLegFlown) {
            // The second leg heads for (1000, 500, 500) and ends once the eye is no longer beyond x 1000.
            EXPECT_LE(x, 1000.0f);
            EXPECT_GT(x, 997.0f);
            const float toGoal[3] = {1000.0f - x, 500.0f - s.viewer.GetPosition(1), 500.0f - s.viewer.GetPosition(2)};
            EXPECT_NEAR(toGoal[0], 0.0f, 3.1f);
            EXPECT_LT(std::abs(toGoal[1]), 3.0f);
            EXPECT_LT(std::abs(toGoal[2]), 3.0f);
        } else {
            // The eye starts at x 2800 and moves 3 a frame, the first frame being drawn unmoved:
            // after 51 frames it is at 2800 - 3 * 50 = 2650.
            EXPECT_NEAR(x, 2800.0f - 3.0f * static_cast<float>(c.framesBeforeTheFade - 1), 0.01f);
            EXPECT_NEAR(s.viewer.GetPosition(2), 0.0f, 0.01f);
        }
        ASSERT_EQ(s.renderer.fades.size(), 1u);
        EXPECT_EQ(s.renderer.fades[0].ms, 1500.0f);
        EXPECT_EQ(s.renderer.fades[0].mode, FadeScene);
        EXPECT_FALSE(s.renderer.fades[0].in);
        EXPECT_EQ(s.clock.sleeps, c.sleeps);
        EXPECT_EQ(s.sound.calls, (std::vector<std::string>{"play 4", "stop 4"}));
        EXPECT_EQ(s.renderer.clearColours, (std::vector<std::vector<int>>{{243, 191, 63}}));
        for (const auto& frame : s.renderer.frames) {
            // The map holds two objects, but one is drawn.
            EXPECT_EQ(frame.objectCount, 1u);
            ASSERT_EQ(frame.texts.size(), 1u);
            const auto& caption = frame.texts[0];
            EXPECT_EQ(caption.text, "MISSION 1");
            // Nine characters give a width of 109, halved to 54, so x is 346.
            EXPECT_EQ(caption.x, 400 - (12 * 9 + 1) / 2);
            EXPECT_EQ(caption.y, 300 - 12);
            EXPECT_EQ(caption.colour, 0x00002BDBu);
            EXPECT_EQ(caption.font.height, -36);
            EXPECT_EQ(caption.font.weight, 800);
            EXPECT_TRUE(caption.font.italic);
        }
    }
}

}  // namespace
