/*
 * Plays shots 107 to 115 through SceneOneRunner against fakes, with keys changed from inside the
 * drawn frames. The renderer's hook counts each frame under its shot or, while a fade runs, under
 * that fade's index, then calls the test's own hook, which may change the held keys for later
 * polls. Once Run returns, the tests compare these counts with the fades, music calls and sleeps
 * that the fakes recorded.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/SceneOneRunner.h"
#include "scene/SceneObject.h"
#include "tests/game/SceneRunnerRig.h"

namespace {

struct SceneOne : SceneRunnerRig {
    SceneOne()
    {
        for (ActionId shot = 107; shot <= 115; ++shot)
            states.Add(object.GetBody(), shot, 100);
        objects[1] = &object;
        // Two objects go in, but the frame hook below expects the renderer to be given one.
        objects[2] = &mapObject;
        renderer.onFrame = [this](FakeRenderer& r, OverlayList*) {
            const auto& frame = r.frames.back();
            EXPECT_EQ(frame.objectCount, 1u);
            // A one-shot action may already have ended when the frame is drawn, leaving None as
            // the current action; the previous action then still names the shot.
            if (frame.fade < 0)
                ++shotFrames[object.GetBody().GetAction() == Action::None ? object.GetBody().GetPreviousAction()
                                                                          : object.GetBody().GetAction()];
            else
                ++fadeFrames[frame.fade];
            // Called after the counting, so a test's hook sees totals that include the current
            // frame and can use at() on the running fade's index.
            if (onFrame)
                onFrame(frame);
        };
    }
    void Hold(std::initializer_list<std::int32_t> codes) { keys.Hold(codes); }

    SceneObject object{&model.model, Kind::SceneOne};
    SceneObject mapObject{&model.model, Kind::Map};
    OneStepStates states;
    SceneOneRunner runner{nullptr, 800.0f, 600.0f};

    std::map<ActionId, int> shotFrames;  // drawn frames of each shot
    std::map<int, int> fadeFrames;       // drawn frames of each fade-out, by its index
    std::function<void(const FakeRenderer::DrawnFrame&)> onFrame;
};

// Expects what holds however the shots are skipped: nine fade-outs are started, even if some never
// get a frame, and the body ends on shot 115.
void ExpectShotFades(SceneOne& s)
{
    ASSERT_EQ(s.renderer.fades.size(), 9u);
    for (const auto& fade : s.renderer.fades) {
        EXPECT_EQ(fade.ms, 500.0f);
        EXPECT_EQ(fade.mode, FadeScene);
        EXPECT_FALSE(fade.in);
    }
    EXPECT_EQ(s.sound.calls, (std::vector<std::string>{"play 3", "stop 3"}));
    EXPECT_EQ(s.clock.sleeps, std::vector<std::uint32_t>{500});
    EXPECT_EQ(s.object.GetBody().GetAction() == Action::None ? s.object.GetBody().GetPreviousAction()
                                                             : s.object.GetBody().GetAction(),
              115);
}

TEST(SceneOneRunnerTest, HeldNextShotKeyGivesNineDrawnFadeOuts)
{
    SceneOne s;
    s.Hold({platform::key::U});

    EXPECT_FALSE(s.runner.Run(s.args));

    ExpectShotFades(s);
    EXPECT_TRUE(s.shotFrames.empty());
    for (int fade = 0; fade < 9; ++fade)
        EXPECT_EQ(s.fadeFrames[fade], 50) << fade;
    // At 10 ms a frame a 500 ms fade takes 50 frames, so nine fades make 4500 ms; the single sleep
    // adds the other 500.
    EXPECT_EQ(s.clock.now, 4500u + 500u);
}

TEST(SceneOneRunnerTest, EnterInAShotSkipsTheRestButTheLastFade)
{
    SceneOne s;
    // Shot 107 waits 5 frames for I; 108 ends at once on it; 109 waits 10 frames for Enter.
    auto drawn = [&](ActionId shot) { return s.shotFrames.count(shot) ? s.shotFrames.at(shot) : 0; };
    s.onFrame = [&](const FakeRenderer::DrawnFrame& frame) {
        if (frame.fade < 0 && drawn(107) == 5 && s.fadeFrames.empty())
            s.Hold({platform::key::I});
        if (frame.fade == 1 && s.fadeFrames.at(1) == 50)
            s.Hold({});
        if (frame.fade < 0 && drawn(109) == 10)
            s.Hold({platform::key::Enter});
    };

    EXPECT_FALSE(s.runner.Run(s.args));

    ExpectShotFades(s);
    EXPECT_EQ(s.shotFrames, (std::map<ActionId, int>{{107, 5}, {109, 10}}));
    // Fades 2 to 7 were started but got no frame; fade 8 runs its full 50 although Enter is still
    // held.
    EXPECT_EQ(s.fadeFrames, (std::map<int, int>{{0, 50}, {1, 50}, {8, 50}}));
}

TEST(SceneOneRunnerTest, EnterDuringAFadeStopsItAtOnce)
{
    SceneOne s;
    s.Hold({platform::key::U});
    s.onFrame = [&](const FakeRenderer::DrawnFrame& frame) {
        if (frame.fade == 1 && s.fadeFrames.at(1) == 10)
            s.Hold({platform::key::Enter});
    };

    EXPECT_FALSE(s.runner.Run(s.args));

    ExpectShotFades(s);
    EXPECT_TRUE(s.shotFrames.empty());
    // The frame in which Enter is seen is still drawn.
    EXPECT_EQ(s.fadeFrames, (std::map<int, int>{{0, 50}, {1, 11}, {8, 50}}));
}

}  // namespace
