/*
 * Drives the gameplay loop through its frame steps and whole runs, with fakes for the clock, keys,
 * boxes and drawing, and checks the order of calls, timing, pause, respawn, game over and section
 * clearing. Most tests build a PlaySection, set the keys and the clock, call Step or Run, and then
 * read what the fakes recorded. Drawing a frame moves the fake clock on by the renderer's frameMs,
 * which is how time passes between steps. The Logging types serve a single test: they replace the
 * services and write into one shared log, so that order across services can be compared. Run
 * returns true after a confirmed quit or a game over and false after a cleared section.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/PlayRunner.h"
#include "physics/CollisionWorld.h"
#include "physics/MotionController.h"
#include "physics/SphereCollider.h"
#include "render/Animator.h"
#include "render/GLCamera.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/CameraBody.h"
#include "tests/game/RunnerFixtures.h"

namespace {

// Opens the actor's life count to the tests. The base depends on the template parameter, so the
// field has to be reached through this->. SetLives is compiled just for the types it is called on,
// here the player.
template <class Base>
struct Testable : Base {
    using Base::Base;
    void SetLives(std::int32_t value) { this->lives = value; }
};
using TestPlayer = Testable<PlayerActor>;
using TestEnemy = Testable<EnemyActor>;

// A collision world that remembers which colliders left its global list.
class RecordingWorld : public CollisionWorld {
public:
    // Notes the collider first and then forwards the call, so the real list still changes and
    // later collision steps behave as in the game.
    void RemoveGlobal(Collider* collider) override
    {
        removed.push_back(collider);
        CollisionWorld::RemoveGlobal(collider);
    }
    std::vector<Collider*> removed;
};

// One gameplay section: the player under key 3 with its keyboard controller, enemies under
// the keys after it, a camera body, and fakes for the clock, the boxes and the drawing.
struct PlaySection {
    // Wires the section by raw pointers into this object's own members, so a PlaySection must stay
    // where it was built. The sphere of radius 20 becomes the player's volume but is not entered
    // in the world's global list; tests that need it there add it themselves. No sound, animator
    // or viewer controller is set.
    PlaySection()
    {
        player.SetCell(0);
        player.SetArea(0);
        float centre[3] = {0, 0, 0};
        sphere = std::make_unique<SphereCollider>(20.0f, 0, 1, centre, 0, 0);
        player.GetBody().SetVolume(sphere.get());
        objects[3] = &player;
        controllers[3] = controller.get();
        args.objects = &objects;
        args.controllers = &controllers;
        args.viewer = &viewer;
        args.collision = &world;
        args.motion = &motion;
        args.keyboard = &keys;
        args.renderer = &renderer;
        args.measurer = &measurer;
    }

    // The section owns the enemy, while the object map and the player's target list hold plain
    // pointers to it. Holding each enemy through a unique_ptr keeps those pointers and the
    // returned reference valid when the vector grows. The enemy gets no controller, so it stands
    // still unless a test moves it.
    TestEnemy& AddEnemy(ObjectKey key)
    {
        enemies.push_back(std::make_unique<TestEnemy>(&model.model, Kind::Enemy));
        objects[key] = enemies.back().get();
        player.AddTarget(enemies.back().get());
        return *enemies.back();
    }
    // Steps until the status is not 0, at most `limit` steps; the last status.
    FrameStatus StepUntilNotGoOn(int limit)
    {
        // GoOn as a result means that the limit ran out; with a limit of 0 no step is made at all.
        FrameStatus status = Frame::GoOn;
        for (int i = 0; i < limit && status == Frame::GoOn; ++i)
            status = runner.Step(args);
        return status;
    }

    // Members are built in this order, and several take the address of an earlier one: the
    // renderer needs the clock, the actors the model, the controller the keys and the viewer the
    // camera. Keep each of them after what it uses.
    FakeClock clock;
    FakeDialogs dialogs;
    FakeKeys keys;
    FakeRenderer renderer{clock};
    FakeMeasurer measurer;
    OneBoneModel model;
    TestPlayer player{&model.model, Kind::Player};
    std::vector<std::unique_ptr<TestEnemy>> enemies;
    std::unique_ptr<SphereCollider> sphere;
    std::unique_ptr<FighterController> controller = PlayerController(&keys);
    GLCamera camera;
    CameraBody viewer{&camera};
    RecordingWorld world;
    MotionController motion;
    ObjectMap objects;
    ControllerMap controllers;
    RunArgs args;
    // The quit test compares this window with the owner of each question box.
    PlayRunner runner{reinterpret_cast<WindowHandle>(0x1234), 800.0f, 600.0f};
};

// Uses the blink timer as a gauge of world time: a step advances it by the frame's clamped time,
// so an unchanged reading means that the entity's world stood still.
float ClockOf(Entity& entity)
{
    return entity.GetBody().GetBlinkTimer()->GetElapsed();
}


// Every service of the step writes what it was asked for whom into one log.
struct CallLog {
    // The lookup throws for an entity without a name, so a call made for an unexpected object
    // fails the test instead of going unnoticed. The names must be filled in before the step.
    void Add(const std::string& call, Entity* who) { calls.push_back(call + " " + names.at(who)); }
    std::map<Entity*, std::string> names;
    std::vector<std::string> calls;
};

// Stands for both sorts of controller. The commanded flag is what the runner asks for to choose
// between PollInput and Think; Apply follows in both cases. PollInput gets no entity, so it is
// logged under the controller's name alone.
class LoggingController : public ActorControllerBase {
public:
    LoggingController(CallLog& log, std::string name, bool commanded) : log(log), name(std::move(name)), commanded(commanded) {}
    bool IsCommandDriven() override { return commanded; }
    void PollInput() override { log.calls.push_back("poll " + name); }
    void Think(Entity* entity) override { log.Add("think " + name, entity); }
    bool Apply(Entity* entity) override
    {
        log.Add("apply " + name, entity);
        return false;
    }

private:
    CallLog& log;
    std::string name;
    bool commanded;
};

// Logs the two fighting calls without carrying them out, so nobody is hurt and no state changes
// during the step. The player in this test is of this type too and is told apart by its kind.
struct LoggingFighter : EnemyActor {
    LoggingFighter(Model* model, EntityKind kind, CallLog& log) : EnemyActor(model, kind), log(log) {}
    void Attack() override { log.Add("attack", this); }
    bool TakeHit() override
    {
        log.Add("hit", this);
        return false;
    }
    CallLog& log;
};

// The base methods are not called, so nothing moves; the log shows just that the runner asked, and
// for whom.
struct LoggingMotion : MotionController {
    explicit LoggingMotion(CallLog& log) : log(log) {}
    void StepSequence(Entity* entity) override { log.Add("sequence", entity); }
    void ApplyMotion(Entity* entity) override { log.Add("motion", entity); }
    CallLog& log;
};

// Leaves collisions unresolved and notes the request, which the viewer's body gets as well as the
// objects.
struct LoggingWorld : CollisionWorld {
    explicit LoggingWorld(CallLog& log) : log(log) {}
    void Resolve(Entity* entity) override { log.Add("resolve", entity); }
    CallLog& log;
};

// Takes a SceneObject where the other services take an Entity. The viewer is a camera body, and no
// animate call is expected for it.
struct LoggingAnimator : Animator {
    explicit LoggingAnimator(CallLog& log) : log(log) {}
    void Animate(SceneObject* object) override { log.Add("animate", object); }
    CallLog& log;
};

// Logs the per-entity update, expected after the animation and before the sound.
struct LoggingMeasurer : TextMeasurer {
    explicit LoggingMeasurer(CallLog& log) : log(log) {}
    void UpdateEntity(Entity* entity) override { log.Add("update", entity); }
    CallLog& log;
};

// Logs the last service called for each object.
struct LoggingSound : SoundInterface {
    explicit LoggingSound(CallLog& log) : log(log) {}
    void PlayPendingSound(Entity* entity) override { log.Add("sound", entity); }
    CallLog& log;
};

// Keyboard-driven controllers are polled first; then each object in key order with its
// controller (a brain's thinks first) and the services in the frame order; the viewer last.
TEST(PlayRunnerTest, StepCallsEveryServiceInTheFrameOrder)
{
    // The viewer's controller is tried both ways, since a thinking one and a polled one take
    // different paths at the end of the step.
    for (bool viewerCommanded : {true, false}) {
        SCOPED_TRACE(viewerCommanded);
        CallLog log;
        FakeClock clock;
        FakeKeys keys;
        FakeRenderer renderer{clock};
        OneBoneModel model;
        LoggingFighter a(&model.model, Kind::Player, log), b(&model.model, Kind::Enemy, log),
            c(&model.model, Kind::Enemy, log);
        GLCamera camera;
        CameraBody viewer(&camera);
        log.names = {{&a, "a"}, {&b, "b"}, {&c, "c"}, {&viewer, "viewer"}};
        LoggingController pad(log, "pad", false), brain(log, "brain", true), cam(log, "cam", viewerCommanded);
        LoggingMotion motion(log);
        LoggingWorld world(log);
        LoggingAnimator animator(log);
        LoggingMeasurer measurer(log);
        LoggingSound sound(log);
        // The keys are listed out of order on purpose: the calls are still expected for 3, 4 and 5
        // in turn, that is a, b, c.
        ObjectMap objects{{5, &c}, {3, &a}, {4, &b}};
        // Object b has no controller, so neither a think nor an apply may appear for it, while the
        // services still run.
        ControllerMap controllers{{5, &brain}, {3, &pad}};
        // The arguments are filled by position, so this list has to follow the order of the fields
        // in RunArgs.
        RunArgs args{&objects, &controllers, &viewer, &cam, &world, &sound, &measurer, &animator, &motion, &keys,
                     &renderer};
        PlayRunner runner(nullptr, 800, 600);

        runner.Step(args);

        std::vector<std::string> expected = {"poll pad"};
        for (const char* who : {"a", "b", "c"}) {
            const std::string name = who;
            expected.push_back("attack " + name);
            expected.push_back("hit " + name);
            if (name == "a")
                expected.push_back("apply pad a");
            if (name == "c") {
                expected.push_back("think brain c");
                expected.push_back("apply brain c");
            }
            for (const char* call : {"sequence ", "motion ", "resolve ", "animate ", "update ", "sound "})
                expected.push_back(call + name);
        }
        // A polled viewer controller is read here, just before it is applied, and not with the pad
        // at the start of the step.
        expected.push_back(viewerCommanded ? "think cam viewer" : "poll cam");
        expected.push_back("apply cam viewer");
        expected.push_back("motion viewer");
        expected.push_back("resolve viewer");
        EXPECT_EQ(log.calls, expected);
        EXPECT_EQ(renderer.frames.size(), 1u);
    }
}

// Where a text of the fake measurer's size is centred in the 800 x 600 window.
FakeRenderer::Text Centred(const std::string& text)
{
    // Repeats the fake measurer's size, 12 a character plus 1 wide and 25 high. "PAUSE" is 61
    // wide, so it goes to x 400 - 30 = 370 and y 300 - 12 = 288. The font is left empty because
    // ExpectText does not compare it.
    const std::int32_t w = 12 * static_cast<std::int32_t>(text.size()) + 1;
    return {text, 400 - w / 2, 300 - 25 / 2, 0x00FFFFFF, {}};
}

void ExpectText(const FakeRenderer::Text& shown, const FakeRenderer::Text& expected)
{
    EXPECT_EQ(shown.text, expected.text);
    EXPECT_EQ(shown.x, expected.x);
    EXPECT_EQ(shown.y, expected.y);
    EXPECT_EQ(shown.colour, expected.colour);
}

// P is held together with Esc to show that Esc wins: the step returns before the pause is flipped,
// the clock read, the world moved or a frame drawn.
TEST(PlayRunnerTest, EscEndsTheStepBeforeTheClockIsRead)
{
    PlaySection s;
    s.keys.Hold({platform::key::Escape, platform::key::P});
    s.clock.now = 500;

    EXPECT_EQ(s.runner.Step(s.args), Frame::Quit);
    EXPECT_EQ(s.clock.reads, 0);
    EXPECT_TRUE(s.renderer.frames.empty());
    EXPECT_FALSE(s.runner.IsPaused());
    EXPECT_TRUE(s.clock.sleeps.empty());
    EXPECT_EQ(ClockOf(s.player), 0.0f);
    EXPECT_EQ(ClockOf(s.viewer), 0.0f);
}

// Esc stays down throughout, so the step after the "no" quits again and asks a second time; the
// "yes" then ends Run. Neither step reaches the drawing.
TEST(PlayRunnerTest, QuitQuestionAskedAtEveryEscUntilYes)
{
    PlaySection s;
    s.keys.Hold({platform::key::Escape});
    s.dialogs.answers = {platform::box::AnswerNo, platform::box::AnswerYes};

    EXPECT_TRUE(s.runner.Run(s.args));
    ASSERT_EQ(s.dialogs.asked.size(), 2u);
    for (const auto& question : s.dialogs.asked) {
        EXPECT_EQ(question.owner, s.runner.GetWindow());
        EXPECT_EQ(question.text, "Are you sure to quit?");
        EXPECT_EQ(question.caption, "Quit");
        EXPECT_EQ(question.style, platform::box::YesNo | platform::box::IconQuestion);
    }
    EXPECT_TRUE(s.renderer.frames.empty());
}

TEST(PlayRunnerTest, QuitAnsweredNoGoesOnWithTheNextStep)
{
    PlaySection s;
    s.keys.Hold({platform::key::Escape});
    // Releases Esc at the second poll; otherwise the question would come up again at the next
    // step.
    s.keys.onPoll = [&](int poll) {
        if (poll == 2)
            s.keys.Hold({});
    };
    s.AddEnemy(4).Die();
    // A zero blink spares the wait for the death blink of about 2500 ms, so the section can clear
    // as soon as the steps go on.
    s.enemies.back()->GetBody().GetBlinkTimer()->Start(0, 0, 0, 0, 0);
    s.player.SetPosition(2000, 0, 0);
    s.runner.SetClearX(1500);

    EXPECT_FALSE(s.runner.Run(s.args));
    EXPECT_EQ(s.dialogs.asked.size(), 1u);
}

// The world advances by the clock difference of the frame, at most 15 ms; a reading behind
// the last one is no time.
TEST(PlayRunnerTest, FrameStepIsTheClockDifferenceClampedToFifteen)
{
    // The first step measures against 0, so a reading of 1000 is clamped to 15. A first reading of
    // 0x80000005 or 0xFFFFFFF8 counts as negative and gives no time. The subtraction survives the
    // wrap: from 0xFFFFFFF8 to 2 is 10 ms. secondDelta is the difference before clamping, so 40
    // stays 40 while the world moves by 15.
    struct Case {
        std::uint32_t first, second;
        float firstStep, secondStep;
        std::int32_t secondDelta;
    } cases[] = {
        {1000, 1040, 15, 15, 40},
        {1000, 1010, 15, 10, 10},
        {1000, 1000, 15, 0, 0},
        {1000, 1015, 15, 15, 15},
        {1000, 1016, 15, 15, 16},
        {0x80000005u, 0x80000009u, 0, 4, 4},
        {0xFFFFFFF8u, 0x00000002u, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        PlaySection s;
        // Drawing must not move the clock here, or the second difference would no longer be the
        // one in the table.
        s.renderer.frameMs = 0;
        s.clock.now = c.first;
        s.runner.Step(s.args);
        EXPECT_EQ(ClockOf(s.player), c.firstStep);
        EXPECT_EQ(ClockOf(s.viewer), c.firstStep);
        s.clock.now = c.second;
        s.runner.Step(s.args);
        EXPECT_EQ(ClockOf(s.player), c.firstStep + c.secondStep);
        EXPECT_EQ(ClockOf(s.viewer), c.firstStep + c.secondStep);
        EXPECT_EQ(s.runner.GetDelta(), c.secondDelta);
        EXPECT_EQ(s.renderer.frames.size(), 2u);
    }
}

TEST(PlayRunnerTest, PauseFreezesTheWorldButStillDraws)
{
    PlaySection s;
    s.clock.now = 1000;
    s.runner.Step(s.args);
    const float before = ClockOf(s.player);

    s.keys.Hold({platform::key::P});
    s.runner.Step(s.args);
    EXPECT_TRUE(s.runner.IsPaused());
    EXPECT_EQ(s.clock.sleeps, std::vector<std::uint32_t>{100});
    s.keys.Hold({});
    // Counted after the pausing step, so the check covers the five paused steps alone: none of
    // them may read the clock.
    const int reads = s.clock.reads;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.runner.Step(s.args), Frame::GoOn);
    EXPECT_EQ(s.clock.reads, reads);
    EXPECT_EQ(ClockOf(s.player), before);
    EXPECT_EQ(ClockOf(s.viewer), before);
    // One running step, the one that pauses and five paused ones make seven frames.
    EXPECT_EQ(s.renderer.frames.size(), 7u);

    // Held P flips the pause at every step.
    s.keys.Hold({platform::key::P});
    s.runner.Step(s.args);
    EXPECT_FALSE(s.runner.IsPaused());
    s.runner.Step(s.args);
    EXPECT_TRUE(s.runner.IsPaused());
    // Each flip sleeps 100 ms, whether it pauses or resumes; there have been three.
    EXPECT_EQ(s.clock.sleeps.size(), 3u);
}

TEST(PlayRunnerTest, DeadPlayerWithLivesIsRespawnedWhenItsBlinkHasEnded)
{
    PlaySection s;
    s.AddEnemy(4);
    s.world.AddGlobal(s.sphere.get());
    s.player.Die();
    ASSERT_TRUE(s.player.IsDead());
    // Dying has already taken the life; the respawn must not take another, which is checked again
    // at the end.
    ASSERT_EQ(s.player.GetLives(), 2);

    s.clock.now = 1000;
    int steps = 0;
    while (s.player.IsDead() && steps < 1000) {
        EXPECT_EQ(s.runner.Step(s.args), Frame::GoOn);
        ++steps;
        if (s.player.IsDead()) {
            // While the death blink runs, the sphere must not have been taken out of the world.
            EXPECT_TRUE(s.world.removed.empty() || !s.player.GetBody().GetBlinkTimer()->IsRunning());
        }
    }
    EXPECT_FALSE(s.player.IsDead());
    // 2500 ms of blink at 10 ms a frame; the blink ends at the first drawing past it.
    EXPECT_GE(steps, 250);
    // The first step counts 15 ms and later ones 10, so 2500 is passed in step 250 at the
    // earliest: 15 + 249 * 10 = 2505.
    EXPECT_LE(steps, 253);
    ASSERT_EQ(s.world.removed.size(), 1u);
    EXPECT_EQ(s.world.removed[0], s.sphere.get());
    EXPECT_EQ(s.player.GetLives(), 2);
    EXPECT_TRUE(s.player.GetBody().GetBlinkTimer()->IsRunning());  // the revival's blink
}

// The respawned player's sphere stays out of the global list for the rest of its section (the
// next section's placement enters it again): an enemy standing inside it, pushed out before the
// player died, is no longer pushed, through the revival's blink and after it.
TEST(PlayRunnerTest, RespawnedPlayersSphereStaysOutOfTheGlobalList)
{
    PlaySection s;
    TestEnemy& enemy = s.AddEnemy(4);
    const float at[3] = {30, 0, 0};
    SphereCollider enemySphere(20.0f, 0, 1, at, 0, 0);
    enemy.GetBody().SetVolume(&enemySphere);
    s.world.AddGlobal(s.sphere.get());
    s.clock.now = 1000;
    // One step with the enemy 30 from the player, inside both spheres' reach of 40.
    const auto pushedOut = [&] {
        // Puts the enemy back before each step, so that a push from one step cannot count in the
        // next. Ending beyond 30.5 is taken as a push.
        enemy.SetPosition(31, 0, 0);
        enemy.SetPosition(30, 0, 0);
        EXPECT_EQ(s.runner.Step(s.args), Frame::GoOn);
        return enemy.GetPosition(0) > 30.5f;
    };
    // Proves that the push works while the sphere is in the list; without this, the later checks
    // for no push would show nothing.
    ASSERT_TRUE(pushedOut()) << "the player's sphere holds the enemy off";

    s.player.Die();
    for (int i = 0; i < 1000 && s.player.IsDead(); ++i)
        s.runner.Step(s.args);
    ASSERT_FALSE(s.player.IsDead());
    ASSERT_EQ(s.player.GetPosition(0), 0.0f) << "revived at its spawn";
    ASSERT_TRUE(s.player.GetBody().GetBlinkTimer()->IsRunning());
    int steps = 0;
    // 400 steps of 10 ms are 4000 ms, enough to outlast the revival's blink, as the check after
    // the loop confirms.
    for (; steps < 400; ++steps)
        ASSERT_FALSE(pushedOut()) << "step " << steps << " after the revival";
    EXPECT_FALSE(s.player.GetBody().GetBlinkTimer()->IsRunning()) << "the revival's blink is over";
    // The body still has its sphere, so the missing push comes from the global list and not from a
    // lost volume.
    EXPECT_EQ(AsCollider(s.player.GetBody().GetVolume()), s.sphere.get());
}

TEST(PlayRunnerTest, LastLifeGoneIsGameOverAfterTheBlink)
{
    PlaySection s;
    // With one life, Die brings the count to 0, and the end of the blink leads to game over
    // instead of a respawn.
    s.player.SetLives(1);
    s.player.Die();
    ASSERT_EQ(s.player.GetLives(), 0);
    s.clock.now = 1000;
    std::vector<float> clocksUnderTheFade;
    s.renderer.onFrame = [&](FakeRenderer& renderer, OverlayList*) {
        if (!renderer.fades.empty())
            clocksUnderTheFade.push_back(ClockOf(s.player));
    };

    EXPECT_TRUE(s.runner.Run(s.args));
    EXPECT_TRUE(s.player.IsDead());
    ASSERT_EQ(s.renderer.fades.size(), 1u);
    EXPECT_EQ(s.renderer.fades[0].ms, 1000.0f);
    EXPECT_EQ(s.renderer.fades[0].mode, FadeOverlay);
    EXPECT_TRUE(s.renderer.fades[0].in);
    // "GAME OVER" fades in over the frozen scene with the last rate beside it, then stays 2000 ms.
    int fadeFrames = 0;
    for (const auto& frame : s.renderer.frames) {
        // Keeps the frames drawn under the first and sole fade, skipping those of the blink before
        // it. At 10 ms a frame, the 1000 ms fade takes 100 frames.
        if (frame.fade != 0)
            continue;
        ++fadeFrames;
        EXPECT_TRUE(frame.scene);
        ASSERT_EQ(frame.texts.size(), 2u);
        ExpectText(frame.texts[0], Centred("GAME OVER"));
        EXPECT_EQ(frame.texts[1].text, "fps: 100.000000 ");
    }
    EXPECT_EQ(fadeFrames, 100);
    ASSERT_EQ(clocksUnderTheFade.size(), 100u);
    // Equal first and last readings show that the world is not stepped during the fade.
    EXPECT_EQ(clocksUnderTheFade.front(), clocksUnderTheFade.back());
    EXPECT_EQ(s.clock.sleeps, std::vector<std::uint32_t>{2000});
}

TEST(PlayRunnerTest, SectionClearsWhenEveryEnemyIsDownAndTheConditionHolds)
{
    PlaySection s;
    TestEnemy& first = s.AddEnemy(4);
    TestEnemy& second = s.AddEnemy(5);
    s.player.SetPosition(2000, 0, 0);
    s.runner.SetClearX(1500);
    s.clock.now = 1000;

    // The player already stands past the clear point, so living enemies are all that holds the
    // section open.
    EXPECT_EQ(s.StepUntilNotGoOn(20), Frame::GoOn);
    first.Die();
    // 300 steps outlast the first enemy's blink, so it is the second, still alive, that keeps the
    // section from clearing.
    EXPECT_EQ(s.StepUntilNotGoOn(300), Frame::GoOn);
    second.Die();
    int steps = 0;
    FrameStatus status = Frame::GoOn;
    while (status == Frame::GoOn && steps < 1000) {
        status = s.runner.Step(s.args);
        ++steps;
    }
    EXPECT_EQ(status, Frame::Cleared);
    // A dead enemy counts as down once its 2500 ms blink is over, which at 10 ms a frame takes
    // about 250 steps.
    EXPECT_GE(steps, 250);
    EXPECT_LE(steps, 253);
}

// The player is dead and still blinking, yet the section clears within three steps: the enemy's
// blink is cut to nothing and area 1 lies beyond the clear area, so clearing does not wait for the
// respawn.
TEST(PlayRunnerTest, ClearedWhileThePlayerStillBlinks)
{
    PlaySection s;
    s.AddEnemy(4).Die();
    s.enemies.back()->GetBody().GetBlinkTimer()->Start(0, 0, 0, 0, 0);
    s.player.Die();
    s.player.SetArea(1);
    EXPECT_EQ(s.StepUntilNotGoOn(3), Frame::Cleared);
    EXPECT_TRUE(s.player.GetBody().GetBlinkTimer()->IsRunning());
}

// The gameplay sections' conditions, each with a player placement just short of it and one
// that meets it; kinds outside 0-2 never clear.
TEST(PlayRunnerTest, ClearConditionOfEachSection)
{
    // PastPoint needs x strictly beyond clearX inside the clear area, so 1500 fails and 1500.5
    // passes; a later area passes at any x, even -4000, and an earlier one fails even at 9000.
    // ReachedArea looks at the area alone and accepts later ones. A section of -1 marks the rows
    // that must not clear in either placement.
    struct Placement {
        std::int32_t area;
        float x;
    };
    struct Case {
        int section;
        ClearKind kind;
        std::int32_t clearArea;
        float clearX;
        Placement shortOfIt, meetingIt;
    } cases[] = {
        {4, Clear::PastPoint, 0, 1500, {0, 1500}, {0, 1500.5f}},
        {5, Clear::PastPoint, 0, 2000, {0, 1999}, {1, -4000}},
        {6, Clear::ReachedArea, 1, 0, {0, 9000}, {1, 0}},
        {8, Clear::PastPoint, 2, 2680, {1, 9000}, {2, 2681}},
        {10, Clear::ReachedArea, 3, 0, {2, 9000}, {4, 0}},
        {11, Clear::ReachedArea, 4, 0, {3, 9000}, {4, -100}},
        {12, Clear::PastPoint, 4, 2800, {4, 2800}, {5, 0}},
        {-1, 3, 0, 0, {7, 9000}, {7, 9000}},
        {-1, -1, 0, 0, {7, 9000}, {7, 9000}},
    };
    for (const Case& c : cases) {
        for (bool meets : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "section " << c.section << " kind " << c.kind << " meets " << meets);
            PlaySection s;
            s.runner.SetClearKind(c.kind);
            s.runner.SetClearArea(c.clearArea);
            s.runner.SetClearX(c.clearX);
            const Placement& at = meets ? c.meetingIt : c.shortOfIt;
            s.player.SetArea(at.area);
            s.player.SetPosition(at.x, 0, 0);
            const bool cleared = meets && c.section >= 0;
            EXPECT_EQ(s.runner.ClearCondition(&s.objects), cleared);
            // There are no enemies here, so the condition alone decides the status of the step.
            EXPECT_EQ(s.runner.Step(s.args), cleared ? Frame::Cleared : Frame::GoOn);
        }
    }
}

TEST(PlayRunnerTest, DoorFinishedClearsOnceTheDoorsActionHasRunToItsEnd)
{
    PlaySection s;
    s.runner.SetClearKind(Clear::DoorFinished);
    s.clock.now = 1000;
    // With no door in the object map, the condition is simply not met.
    EXPECT_FALSE(s.runner.ClearCondition(&s.objects));

    SceneObject door(&s.model.model, Kind::Door);
    ActionState opening;
    opening.AllocSteps(1);
    ActionStep step(0, 0, 100, 0);
    opening.SetStep(0, &step);
    door.GetBody().SetState(Action::DoorOpen, &opening);
    door.GetBody().SetAction(Action::DoorOpen);
    s.objects[10] = &door;

    int steps = 0;
    FrameStatus status = Frame::GoOn;
    while (status == Frame::GoOn && steps < 100) {
        // As long as the section goes on, the door must still be in its opening action; it drops
        // to None in the step that clears.
        EXPECT_EQ(door.GetBody().GetAction(), Action::DoorOpen);
        status = s.runner.Step(s.args);
        ++steps;
    }
    EXPECT_EQ(status, Frame::Cleared);
    EXPECT_EQ(door.GetBody().GetAction(), Action::None);
    // The opening lasts 100 ms. The first step gives 15 and later ones 10, so the tenth is the
    // first to get there: 15 + 9 * 10 = 105.
    EXPECT_GE(steps, 10);
}

// The shown rate comes from the real 40 ms, 1000 / 40 = 25, while the world moves by the clamped
// 15. The first step is left out of the comparison because it measures against 0.
TEST(PlayRunnerTest, SlowFrameShowsItsRateAndStepsFifteen)
{
    PlaySection s;
    s.renderer.frameMs = 40;
    s.clock.now = 1000;
    s.runner.Step(s.args);
    const float before = ClockOf(s.player);
    s.runner.Step(s.args);

    EXPECT_EQ(ClockOf(s.player) - before, 15.0f);
    ASSERT_EQ(s.renderer.frames.back().texts.size(), 1u);
    const auto& fps = s.renderer.frames.back().texts[0];
    ExpectText(fps, {"fps: 25.000000 ", 720, 540, 0x00FFFFFF, {}});
    platform::FontDescription own;
    ASSERT_TRUE(platform::DescribeFont(s.runner.GetFont(), own));
    EXPECT_EQ(fps.font.height, own.height);
    EXPECT_EQ(fps.font.weight, own.weight);
}

// A rate is 1000 divided by the frame's time, so a frame of 0 ms has none and its text is left
// out.
TEST(PlayRunnerTest, NoRateInAFrameOfNoTime)
{
    PlaySection s;
    s.renderer.frameMs = 0;
    s.clock.now = 1000;
    s.runner.Step(s.args);
    EXPECT_EQ(s.renderer.frames.back().texts.size(), 1u);  // the first frame measures against 0
    s.runner.Step(s.args);
    EXPECT_TRUE(s.renderer.frames.back().texts.empty());
}

TEST(PlayRunnerTest, PausedFrameShowsPauseAndKeepsTheLastRate)
{
    PlaySection s;
    s.renderer.frameMs = 20;
    s.clock.now = 1000;
    s.runner.Step(s.args);
    s.runner.Step(s.args);
    s.keys.Hold({platform::key::P});
    s.runner.Step(s.args);
    s.keys.Hold({});
    // If paused frames were measured, the rate would fall to about 14; it has to stay at 1000 / 20
    // = 50 from before the pause.
    s.renderer.frameMs = 70;
    s.runner.Step(s.args);
    s.runner.Step(s.args);

    const auto& texts = s.renderer.frames.back().texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "fps: 50.000000 ");
    ExpectText(texts[1], Centred("PAUSE"));
    EXPECT_EQ(texts[1].font.height, -36);
    EXPECT_EQ(texts[1].font.weight, 800);
    EXPECT_TRUE(s.renderer.frames.back().scene);
}

}  // namespace
