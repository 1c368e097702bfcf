#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "game/OpeningRunner.h"
#include "scene/SceneObject.h"
#include "tests/game/SceneRunnerRig.h"

namespace {

// The opening object under key 0 with one timed step per shot, the map beside it, and the
// player's controller under key 3.
struct Opening : SceneRunnerRig {
    Opening()
    {
        const std::int32_t reach[] = {300, 100, 200, 400, 100};
        for (int i = 0; i < 5; ++i)
            states.Add(object.GetBody(), Action::FirstOpeningShot + i, reach[i]);
        objects[0] = &object;
        objects[2] = &mapObject;
        renderer.onFrame = [this](FakeRenderer& r, OverlayList*) {
            const ActionId action = object.GetBody().GetAction();
            if (action != Action::None)
                shot = action;
            ++framesOf[shot];
            EXPECT_EQ(r.frames.back().objectCount, 1u);
            if (onFrame)
                onFrame();
        };
    }

    SceneObject object{&model.model, Kind::Opening};
    SceneObject mapObject{&model.model, Kind::Map};
    OneStepStates states;
    OpeningRunner runner{nullptr, 800.0f, 600.0f};

    ActionId shot = Action::None;            // the last shot seen in a drawn frame
    std::map<ActionId, int> framesOf;        // drawn frames by shot
    std::function<void()> onFrame;
};

// A once-played shot of reach r at 10 ms a frame is drawn r / 10 + 1 times; the frame that
// would follow its end is not drawn.
TEST(OpeningRunnerTest, EnterHeldPlaysOnlyTheShotsThatCannotBeSkipped)
{
    Opening s;
    s.keys.Hold({platform::key::Enter});

    EXPECT_FALSE(s.runner.Run(s.args));

    EXPECT_EQ(s.framesOf, (std::map<ActionId, int>{{102, 31}, {105, 41}}));
    EXPECT_EQ(s.sound.calls, (std::vector<std::string>{"play 2", "stop 2", "rewind 2", "play 2", "stop 2"}));
    EXPECT_EQ(s.clock.sleeps, std::vector<std::uint32_t>{500});
    EXPECT_EQ(s.renderer.clearColours, (std::vector<std::vector<int>>{{0, 0, 0}}));
    // Enter came before the circling: the eye stays where the shot placed it.
    EXPECT_NEAR(s.viewer.GetPosition(0), 0.0f, 1e-3f);
    EXPECT_NEAR(s.viewer.GetPosition(2), 100.0f, 1e-3f);
}

TEST(OpeningRunnerTest, WithoutKeysTheThirdShotPlaysTenTimesAndTheCameraCirclesOnce)
{
    Opening s;
    // Enter goes down in the 150th frame of shot 104 and again in the 20th of shot 106.
    s.onFrame = [&] {
        const bool enter = (s.shot == 104 && s.framesOf[104] == 150) || (s.shot == 106 && s.framesOf[106] == 20);
        s.keys.Hold(enter ? std::vector<std::int32_t>{platform::key::Enter} : std::vector<std::int32_t>{});
    };

    EXPECT_FALSE(s.runner.Run(s.args));

    EXPECT_EQ(s.framesOf[102], 31);
    EXPECT_EQ(s.framesOf[103], 10 * 11);
    EXPECT_EQ(s.framesOf[104], 150);
    EXPECT_EQ(s.framesOf[105], 41);
    EXPECT_EQ(s.framesOf[106], 20);
    // 40 degrees about the vertical through the origin, still 100 from it.
    const float x = s.viewer.GetPosition(0);
    const float z = s.viewer.GetPosition(2);
    EXPECT_NEAR(std::hypot(x, z), 100.0f, 0.01f);
    EXPECT_NEAR(std::atan2(std::fabs(x), z) * 180.0f / 3.14159265f, 40.0f, 0.05f);
    EXPECT_NEAR(s.viewer.GetPosition(1), 0.0f, 1e-3f);
    EXPECT_EQ(s.sound.calls, (std::vector<std::string>{"play 2", "stop 2", "rewind 2", "play 2", "stop 2"}));
}

}  // namespace
