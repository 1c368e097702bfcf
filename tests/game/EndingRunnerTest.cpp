/*
 * Drives the ending runner with fakes for drawing, time, sound and keys, and checks the exact run
 * of fades, sleeps, music and texts it produces. The fixture puts a player and a monster into the
 * object map and samples the scene from the renderer's frame callback, so the run can be judged
 * afterwards from recorded lists. A second run uses long frames to test how the camera's glide
 * stops. The remaining tests leave the runner aside and check FaceEachOther, which sets the axes
 * of two actors from their positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "game/EndingRunner.h"
#include "physics/MotionController.h"
#include "render/GLCamera.h"
#include "app/vecmath/VectorMath.h"
#include "scene/BrainMath.h"
#include "scene/CameraBody.h"
#include "scene/MonsterActor.h"
#include "tests/game/SceneRunnerRig.h"

namespace {

// The frame callback set in the constructor captures this object's address, so the fixture must
// stay where it was built and must not be copied or moved.
struct Ending : SceneRunnerRig {
    Ending()
    {
        states.Add(monster.GetBody(), Action::Roar, 300);
        states.Add(monster.GetBody(), Action::Scare, 200);
        states.Add(monster.GetBody(), Action::Walk, 100, false);
        // Must stay equal to start below, from which the aim and the distance checks are worked
        // out.
        player.SetPosition(3100.0f, 1366.0f, -480.0f);
        objects[3] = &player;
        objects[9] = &monster;
        // These keys count as held for the whole run, so an ending that did read the keyboard
        // would have something to react to.
        keys.Hold({platform::key::Enter, platform::key::Escape, platform::key::P});
        args.measurer = &measurer;
        renderer.onFrame = [this](FakeRenderer& r, OverlayList*) {
            seenActions.insert(monster.GetBody().GetAction());
            // The third fade brings up the first closing text, so sampling for the frozen scene
            // begins once three fades have been started.
            if (r.fades.size() >= 3)
                closing.push_back({viewer.GetPosition(0), monster.GetPosition(0),
                                   monster.GetBody().GetBlinkTimer()->GetElapsed()});
        };
    }
    // The point the glide heads for, one coordinate at a time: 200 back along x and 20 up from the
    // player, which gives (2900, 1386, -480).
    float Aim(int i) const
    {
        const float offset[3] = {-200.0f, 20.0f, 0.0f};
        return start[i] + offset[i];
    }

    FakeDialogs dialogs;
    PlayerActor player{&model.model, Kind::Player};
    MonsterActor monster{&model.model, Kind::Monster};
    OneStepStates states;
    EndingRunner runner{nullptr, 800.0f, 600.0f};

    const float start[3] = {3100.0f, 1366.0f, -480.0f};
    std::set<ActionId> seenActions;
    struct Still {
        float eyeX, monsterX, monsterClock;
    };
    std::vector<Still> closing;  // what the frames of the closing texts show
};

TEST(EndingRunnerTest, PlaysToItsEndWithoutReadingAKey)
{
    Ending s;
    EXPECT_FALSE(s.runner.Run(s.args));

    EXPECT_EQ(s.keys.polls, 0);
    EXPECT_TRUE(s.dialogs.asked.empty());
    // The scene goes out and in, the overlay comes in, goes out and comes in again for the second
    // text, and the scene goes out last: 7000 ms of fading in all.
    struct Expected {
        float ms;
        FadeMode mode;
        bool in;
    } fades[] = {{1500, FadeScene, false}, {1500, FadeScene, true},    {1000, FadeOverlay, true},
                 {1000, FadeOverlay, false}, {1000, FadeOverlay, true}, {1000, FadeScene, false}};
    ASSERT_EQ(s.renderer.fades.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.renderer.fades[i].ms, fades[i].ms) << i;
        EXPECT_EQ(s.renderer.fades[i].mode, fades[i].mode) << i;
        EXPECT_EQ(s.renderer.fades[i].in, fades[i].in) << i;
    }
    EXPECT_EQ(s.clock.sleeps, (std::vector<std::uint32_t>{1000, 3000, 2000}));
    EXPECT_EQ(s.sound.calls, (std::vector<std::string>{"play 6", "stop 6"}));
    EXPECT_TRUE(s.seenActions.count(Action::Roar));
    EXPECT_TRUE(s.seenActions.count(Action::Scare));
    EXPECT_TRUE(s.seenActions.count(Action::Walk) || s.seenActions.count(Action::None));

    // The monster is out of the map while the old scene fades, back in afterwards.
    for (const auto& frame : s.renderer.frames)
        EXPECT_EQ(frame.objectCount, frame.fade == 0 ? 1u : 2u);
    // The same object has to return under its old id; a replacement would fail this pointer
    // comparison.
    EXPECT_EQ(s.objects.at(9), &s.monster);

    // The glide ended beside the player, the monster having walked towards it.
    const float eye[3] = {s.viewer.GetPosition(0), s.viewer.GetPosition(1), s.viewer.GetPosition(2)};
    const float aim[3] = {s.Aim(0), s.Aim(1), s.Aim(2)};
    EXPECT_TRUE(IsWithinBox(eye, aim, 30.0f));
    const float spawn[3] = {3450.0f, 1366.0f, -500.0f};
    const float monsterAt[3] = {s.monster.GetPosition(0), s.monster.GetPosition(1), s.monster.GetPosition(2)};
    const float playerAt[3] = {s.start[0], s.start[1], s.start[2]};
    // The spawn point is about 350.6 from the player, so the monster must end less than about
    // 340.6 away. The margin of 10 rules out a mere twitch.
    EXPECT_LT(Distance(monsterAt, playerAt), Distance(spawn, playerAt) - 10.0f);

    // The closing texts stand over a frozen scene.
    ASSERT_FALSE(s.closing.empty());
    // Compared without a tolerance, because a single step along x or one tick of the blink timer
    // between two frames would mean the scene is still running.
    for (const auto& still : s.closing) {
        EXPECT_EQ(still.eyeX, s.closing.front().eyeX);
        EXPECT_EQ(still.monsterX, s.closing.front().monsterX);
        EXPECT_EQ(still.monsterClock, s.closing.front().monsterClock);
    }
    // Frames carry the zero-based index of their fade, so 2 here is the same third fade at which
    // the callback starts sampling.
    std::size_t firstClosing = 0;
    while (s.renderer.frames[firstClosing].fade != 2)
        ++firstClosing;
    const auto& thanks = s.renderer.frames[firstClosing].texts;
    const auto& more = s.renderer.frames.back().texts;
    ASSERT_EQ(thanks.size(), 1u);
    EXPECT_EQ(thanks[0].text, "Thank You For Playing!");
    // Centred on the middle of the 800 wide screen at 12 per character: 22 characters give 265,
    // halved to 132 in whole numbers, so x is 268.
    EXPECT_EQ(thanks[0].x, 400 - (12 * 22 + 1) / 2);
    EXPECT_EQ(thanks[0].y, 300 - 12);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].text, "To Be Continued......");
    // This text is centred on x 640 instead: 21 characters give 253, halved to 126, so x is 514.
    EXPECT_EQ(more[0].x, 640 - (12 * 21 + 1) / 2);
    EXPECT_EQ(more[0].y, 100 - 12);
    EXPECT_EQ(more[0].colour, 0x00FFFFFFu);
}

// A frame long enough to carry the eye across the whole stopping box still ends the glide.
TEST(EndingRunnerTest, LongFramesStillEndTheGlide)
{
    Ending s;
    // At 0.3 units per ms a frame of 450 ms moves the eye 135 units, more than twice the 60 unit
    // width of the box, so no frame need ever land inside it.
    s.renderer.frameMs = 450;
    s.renderer.frameLimit = 5000;
    EXPECT_FALSE(s.runner.Run(s.args));

    const float eye[3] = {s.viewer.GetPosition(0), s.viewer.GetPosition(1), s.viewer.GetPosition(2)};
    const float aim[3] = {s.Aim(0), s.Aim(1), s.Aim(2)};
    EXPECT_FALSE(IsWithinBox(eye, aim, 30.0f));  // it went past the box
    // The overshoot has to stay below one frame's travel, which shows that the glide ended on the
    // first step past its aim.
    EXPECT_LT(Distance(eye, aim), 0.3f * 450.0f);
    EXPECT_EQ(s.clock.sleeps, (std::vector<std::uint32_t>{1000, 3000, 2000}));
}

TEST(EndingRunnerTest, MonsterFacesThePlayerWithTheLeftAxisZOppositeToTheForwardX)
{
    struct Case {
        float playerX, playerZ;
    } cases[] = {{0.0f, 0.0f}, {3100.0f, -500.0f}, {3800.0f, -500.0f}, {3100.0f, 0.0f}, {3800.0f, -900.0f},
                 {3450.0f, -200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerX << ", " << c.playerZ);
        OneBoneModel model;
        MonsterActor monster(&model.model, Kind::Monster);
        PlayerActor player(&model.model, Kind::Player);
        monster.SetPosition(3450.0f, 1366.0f, -500.0f);
        // The player stands 1366 lower than the monster, so a direction that took height into
        // account would tilt the forward axis and fail the check for a zero y.
        player.SetPosition(c.playerX, 0.0f, c.playerZ);
        FaceEachOther(&monster, &player);

        float d[3] = {c.playerX - 3450.0f, 0.0f, c.playerZ + 500.0f};
        const float length = std::hypot(d[0], d[2]);
        d[0] /= length;
        d[2] /= length;
        EXPECT_NEAR(monster.GetForward(0), d[0], 1e-5f);
        EXPECT_NEAR(monster.GetForward(1), 0.0f, 1e-5f);
        EXPECT_NEAR(monster.GetForward(2), d[2], 1e-5f);
        const float left[3] = {monster.GetLeft(0), monster.GetLeft(1), monster.GetLeft(2)};
        EXPECT_NEAR(std::hypot(left[0], left[2]), 1.0f, 1e-5f);
        EXPECT_NEAR(left[1], 0.0f, 1e-6f);
        // Unit length and a right angle to the direction still leave two opposite candidates for
        // the left axis; the sign test below picks (d.z, 0, -d.x). With the player at x 3800 and z
        // -500, forward is (1, 0, 0) and left is (0, 0, -1).
        EXPECT_NEAR(left[0] * d[0] + left[2] * d[2], 0.0f, 1e-5f);
        // With the player straight along z, as in the last case, left has no z part and its sign
        // cannot be tested this way.
        if (d[0] != 0.0f) {
            EXPECT_LT(left[2] * d[0], 0.0f);
        }
        // The player's expected axes are the monster's with x negated and z kept. For the player
        // at 3800, -900 the monster's forward is about (0.66, 0, -0.75) and the player's about
        // (-0.66, 0, -0.75).
        EXPECT_NEAR(player.GetForward(0), -d[0], 1e-5f);
        EXPECT_NEAR(player.GetForward(2), d[2], 1e-5f);
        EXPECT_NEAR(player.GetLeft(0), -left[0], 1e-5f);
        EXPECT_NEAR(player.GetLeft(2), left[2], 1e-5f);
    }
}

// The two actors differ only in height, so the flat direction between them has length zero and
// cannot be normalised. Both must then keep the axes they had.
TEST(EndingRunnerTest, NoDirectionToFaceKeepsTheAxes)
{
    OneBoneModel model;
    MonsterActor monster(&model.model, Kind::Monster);
    PlayerActor player(&model.model, Kind::Player);
    const float forward[3] = {0.0f, 0.0f, 1.0f}, left[3] = {1.0f, 0.0f, 0.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    monster.SetAxes(forward, left, up);
    // Forward and left are swapped for the player, so axes copied from one actor to the other
    // would be noticed.
    player.SetAxes(left, forward, up);
    monster.SetPosition(3450.0f, 1366.0f, -500.0f);
    player.SetPosition(3450.0f, 0.0f, -500.0f);
    FaceEachOther(&monster, &player);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(monster.GetForward(i), forward[i]);
        EXPECT_EQ(monster.GetLeft(i), left[i]);
        EXPECT_EQ(player.GetForward(i), left[i]);
        EXPECT_EQ(player.GetLeft(i), forward[i]);
    }
}

}  // namespace
