/*
 * Drives fighters through their controllers and checks which single action a frame's input turns
 * into. For the player, held keys become flags in PollInput and Apply acts on them; for an enemy,
 * Think asks a scripted brain for a command and Apply acts on the flags it sets. Reading the input
 * must come before Apply. No steps are played here, so tests end an action by hand where the game
 * would have finished it, and then look at the action and the three motion records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Keyboard.h"
#include "scene/CommandedFighterController.h"
#include "scene/FighterController.h"
#include "tests/scene/ControlFixtures.h"
#include "tests/scene/FighterFixtures.h"

namespace {

namespace key = platform::key;

// The player's fighter under its keyboard-bound controller, turned away from the world axes so
// that a wrong axis shows.
class PlayerKeys : public testing::Test {
protected:
    PlayerKeys() : player(&model.model, 2)
    {
        // Pairs of flag number and key. Flags 4 and 5 held together, U and I, make a jump. Enter,
        // Escape and P are bound as well so that the table can show that they lead to no action.
        const int bindings[][2] = {{0, key::W}, {1, key::S}, {2, key::A}, {3, key::D}, {4, key::U},
                                   {5, key::I}, {8, key::Enter}, {10, key::Escape}, {11, key::P}};
        for (const auto& binding : bindings)
            controller.SetKey(binding[0], binding[1]);
        controller.SetInputDevice(&keys);
        player.SetAxes(forward, left, up);
    }

    // One frame of play: the result is Apply's, true when something was started or kept going. The
    // tests count on each set of keys replacing the last, since {U, I} followed by {U} must read
    // as a punch alone.
    bool Press(std::vector<std::int32_t> held)
    {
        keys.Hold(std::move(held));
        controller.PollInput();
        return controller.Apply(&player);
    }
    // What the motion controller does when a step of the present action has been played.
    void EndAction() { player.GetBody().SetAction(Action::None); }
    // Climb followed by None leaves the climb as the remembered action, which is how a fighter
    // hanging still on a ladder differs from one standing on the floor.
    void StandOnLadder()
    {
        player.GetBody().SetAction(Action::Climb);
        EndAction();
    }
    EntityBody& Body() { return player.GetBody(); }

    // A unit vector, as 0.36 + 0.64 = 1, and left is up x forward. With x and z both non-zero and
    // different, a swapped or world-fixed axis fails the direction checks.
    const float forward[3] = {0.6f, 0.0f, 0.8f};
    const float left[3] = {0.8f, 0.0f, -0.6f};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    OneBoneModel model;
    TestPlayer player;
    FakeKeys keys;
    FighterController controller;
};

// A sign of -1 expects the exact opposite of the axis, which is how walking back and climbing down
// are checked.
void ExpectDirection(const Motion& record, const float* axis, float sign)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(record.GetDirection(i), sign * axis[i]) << "component " << i;
}

// Keys held by a standing player and what the frame's one action makes of them.
struct KeyCase {
    const char* name;
    std::vector<std::int32_t> held;
    bool result;
    ActionId action;
    int moveMode;     // -1 idle, else the mode the move record got
    float moveSign;   // along forward (+1) or back (-1)
    int verticalMode;
    float turnSpeed;  // 0: the turn record stays idle
};

// Takes the parameter through WithParamInterface because PlayerKeys is already a testing::Test;
// TestWithParam would bring in a second one.
class ApplyPriorities : public PlayerKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(ApplyPriorities, FirstMatchingFlagActs)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(Press(c.held), c.result);
    EXPECT_EQ(Body().GetAction(), c.action);

    const Motion& move = *player.GetMoveMotion();
    EXPECT_EQ(move.GetMode(), c.moveMode);
    if (c.moveMode != -1) {
        EXPECT_FLOAT_EQ(move.GetSpeed(), 0.3f);
        EXPECT_FLOAT_EQ(move.GetTime(), 0.0f);
        ExpectDirection(move, forward, c.moveSign);
        // Walks run in mode 2 and end after 100 unless renewed. The drift of a jump runs in mode
        // 0, and no end time is expected of it.
        if (c.moveMode == 2) {
            EXPECT_FLOAT_EQ(move.GetEndTime(), 100.0f);
        }
    }
    const Motion& vertical = *player.GetVerticalMotion();
    EXPECT_EQ(vertical.GetMode(), c.verticalMode);
    if (c.verticalMode == 0) {
        EXPECT_FLOAT_EQ(vertical.GetSpeed(), 1.0f);
        EXPECT_FLOAT_EQ(vertical.GetAcceleration(), -0.005f);
        EXPECT_FLOAT_EQ(vertical.GetDirection(1), 1.0f);
    }
    const Motion& turn = *player.GetTurnMotion();
    EXPECT_EQ(turn.GetMode(), c.turnSpeed == 0.0f ? -1 : 3);
    if (c.turnSpeed != 0.0f) {
        EXPECT_FLOAT_EQ(turn.GetSpeed(), c.turnSpeed);
        EXPECT_FLOAT_EQ(turn.GetEndTime(), 100.0f);
        // Left and right turn about the same upward axis; the sign of the speed, 0.3 or -0.3,
        // gives the side.
        EXPECT_FLOAT_EQ(turn.GetAxis(1), 1.0f);
        EXPECT_FLOAT_EQ(turn.GetCentre(0) + turn.GetCentre(1) + turn.GetCentre(2), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, ApplyPriorities,
    testing::Values(KeyCase{"Nothing", {}, false, -1, -1, 0, -1, 0},
                    KeyCase{"EnterEscAndPAreNotActions", {key::Enter, key::Escape, key::P}, false, -1, -1, 0, -1, 0},
                    KeyCase{"WalkForward", {key::W}, true, 0, 2, 1, -1, 0},
                    KeyCase{"WalkBack", {key::S}, true, 0, 2, -1, -1, 0},
                    KeyCase{"ForwardWinsOverTurn", {key::W, key::A}, true, 0, 2, 1, -1, 0},
                    KeyCase{"ForwardBeforeBack", {key::W, key::S}, true, 0, 2, 1, -1, 0},
                    KeyCase{"TurnLeft", {key::A}, true, 0, -1, 0, -1, 0.3f},
                    KeyCase{"TurnRight", {key::D}, true, 0, -1, 0, -1, -0.3f},
                    KeyCase{"LeftBeforeRight", {key::A, key::D}, true, 0, -1, 0, -1, 0.3f},
                    KeyCase{"TurnBeforePunch", {key::A, key::U}, true, 0, -1, 0, -1, 0.3f},
                    KeyCase{"PunchNotWalk", {key::W, key::U}, true, Action::RightHand, -1, 0, -1, 0},
                    KeyCase{"KickNotWalkBack", {key::S, key::I}, true, Action::Kick, -1, 0, -1, 0},
                    KeyCase{"JumpInPlace", {key::U, key::I}, true, Action::Jump, -1, 0, 0, 0},
                    KeyCase{"JumpWithForwardDrift", {key::W, key::U, key::I}, true, Action::Jump, 0, 1, 0, 0},
                    KeyCase{"JumpWithBackDrift", {key::S, key::U, key::I}, true, Action::Jump, 0, -1, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(PlayerKeys, HeldWalkRestartsItsStepEveryFrameAndKeepsTheStateGoing)
{
    StateTable states;
    // The four-step walk has to be there for the step index to mean anything.
    states.AddWalk(Body());
    ASSERT_TRUE(Press({key::W}));
    // Puts the walk in the middle of its steps. An action begun afresh would fall back to step 0,
    // so the 2 seen below proves that the same walk continues.
    Body().SetStepIndex(2);
    for (int frame = 0; frame < 3; ++frame) {
        EndAction();
        // Moves the clock off 0, so that the time of 0 after the key press shows a restarted
        // record. Renewing it each frame keeps a held walk from reaching its end time of 100.
        player.AdvanceClocks(15);
        ASSERT_TRUE(Press({key::W}));
        EXPECT_EQ(Body().GetAction(), Action::Walk);
        EXPECT_EQ(Body().GetStepIndex(), 2) << "the held walk goes on through its steps";
        EXPECT_FLOAT_EQ(player.GetMoveMotion()->GetTime(), 0.0f);
        EXPECT_FLOAT_EQ(player.GetMoveMotion()->GetEndTime(), 100.0f);
        EXPECT_EQ(player.GetMoveMotion()->GetMode(), 2);
    }
}

// A playing hand beat locks out walking, turning and jumping alike: Apply reports false, and
// neither the action nor the move and turn records change.
TEST_F(PlayerKeys, BusyFighterDoesNotWalkTurnOrJump)
{
    Body().SetAction(Action::LeftHand);
    for (auto held : std::vector<std::vector<std::int32_t>>{{key::W}, {key::S}, {key::A}, {key::U, key::I}}) {
        EXPECT_FALSE(Press(held));
        EXPECT_EQ(Body().GetAction(), Action::LeftHand);
    }
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(player.GetTurnMotion()->GetMode(), -1);
}

TEST_F(PlayerKeys, HandBeatsAlternateOnlyOnceEachHasEnded)
{
    // Started by hand so that the punch has a walk to stop.
    player.GetMoveMotion()->SetMode(2);
    ASSERT_TRUE(Press({key::U}));
    EXPECT_EQ(Body().GetAction(), Action::RightHand);
    EXPECT_EQ(player.GetNextHand(), 1);
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1) << "a hand beat stops the walk";

    // The hand switches when a beat starts, not when the key is read. The next hand goes 1, stays
    // 1 through this ignored press, then becomes 0 once the left hand has struck.
    EXPECT_FALSE(Press({key::U})) << "pressed while the beat plays";
    EXPECT_EQ(Body().GetAction(), Action::RightHand);
    EXPECT_EQ(player.GetNextHand(), 1);

    EndAction();
    ASSERT_TRUE(Press({key::U}));
    EXPECT_EQ(Body().GetAction(), Action::LeftHand);
    EXPECT_EQ(player.GetNextHand(), 0);
    EndAction();
    ASSERT_TRUE(Press({key::U}));
    EXPECT_EQ(Body().GetAction(), Action::RightHand);
}

TEST_F(PlayerKeys, TurnKeyWhileATurnRunsLetsItGoOnAndStopsTheWalk)
{
    ASSERT_TRUE(Press({key::A}));
    EndAction();
    // 40 is short of the turn's end at 100, so it is still running when D arrives. A replaced turn
    // would show time 0 and speed -0.3.
    player.AdvanceClocks(40);
    // Both records are set running so that the turn key can be seen to stop them, even though it
    // starts no new turn.
    player.GetMoveMotion()->SetMode(2);
    player.GetVerticalMotion()->SetMode(0);

    ASSERT_TRUE(Press({key::D}));
    const Motion& turn = *player.GetTurnMotion();
    EXPECT_EQ(turn.GetMode(), 3);
    EXPECT_FLOAT_EQ(turn.GetSpeed(), 0.3f) << "the running left turn is not replaced";
    EXPECT_FLOAT_EQ(turn.GetTime(), 40.0f);
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(player.GetVerticalMotion()->GetMode(), -1);
    EXPECT_EQ(Body().GetAction(), Action::Walk);
}

TEST_F(PlayerKeys, KickWhileJumpingIsAJumpKickThatKeepsTheFlight)
{
    ASSERT_TRUE(Press({key::W, key::U, key::I}));
    // The jump is deliberately not ended first: a kick becomes a jump kick only while Jump is the
    // present action. The drift and the vertical motion, both in mode 0, must survive the change.
    ASSERT_TRUE(Press({key::I}));
    EXPECT_EQ(Body().GetAction(), Action::JumpKick);
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), 0);
    EXPECT_EQ(player.GetVerticalMotion()->GetMode(), 0);
}

TEST_F(PlayerKeys, PunchWhileJumpingSpinsAndTheLandingGivesTheAxesBack)
{
    ASSERT_TRUE(Press({key::U, key::I}));
    // U alone during a jump is the spin, with no hand beat involved. Starting it saves the current
    // axes, which is why this test never calls SaveAxes itself.
    ASSERT_TRUE(Press({key::U}));
    EXPECT_EQ(Body().GetAction(), Action::UniqueSkill);
    const Motion& turn = *player.GetTurnMotion();
    EXPECT_EQ(turn.GetMode(), 1);
    EXPECT_FLOAT_EQ(turn.GetSpeed(), 2.2f);
    EXPECT_FLOAT_EQ(turn.GetAxis(1), 1.0f);
    EXPECT_EQ(player.GetVerticalMotion()->GetMode(), 0) << "the jump goes on";

    // The spin turns the axes; the landing restores those of its start.
    const float turnedForward[3] = {-0.8f, 0.0f, 0.6f}, turnedLeft[3] = {0.6f, 0.0f, 0.8f};
    // Stands in for a quarter turn of the spin: the new forward is the old left reversed, and the
    // new left is the old forward.
    player.SetAxes(turnedForward, turnedLeft, up);
    player.Land();
    EXPECT_EQ(Body().GetAction(), Action::Land);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(player.GetForward(i), forward[i]);
        EXPECT_FLOAT_EQ(player.GetLeft(i), left[i]);
    }
}

TEST_F(PlayerKeys, AirSpinDoesNotReplaceARunningTurn)
{
    ASSERT_TRUE(Press({key::A}));
    EndAction();
    ASSERT_TRUE(Press({key::U, key::I}));
    ASSERT_TRUE(Press({key::U}));
    EXPECT_EQ(Body().GetAction(), Action::UniqueSkill);
    // The key turn runs in mode 3 at 0.3. A spin that took over the record would show mode 1 and
    // 2.2, so the action changes here while the turn carries on.
    EXPECT_EQ(player.GetTurnMotion()->GetMode(), 3);
    EXPECT_FLOAT_EQ(player.GetTurnMotion()->GetSpeed(), 0.3f);
}

struct LadderCase {
    const char* name;
    std::vector<std::int32_t> held;
    bool result;
    float climbSign;  // 0: nothing happens
};

class OnLadder : public PlayerKeys, public testing::WithParamInterface<LadderCase> {};

TEST_P(OnLadder, OnlyUpAndDownClimb)
{
    const LadderCase& c = GetParam();
    StandOnLadder();
    EXPECT_EQ(Press(c.held), c.result);
    const Motion& vertical = *player.GetVerticalMotion();
    // On a ladder the up and down keys drive the vertical record, with the walk's speed of 0.3 and
    // end time of 100, and leave the move and turn records idle.
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(player.GetTurnMotion()->GetMode(), -1);
    if (c.climbSign == 0.0f) {
        EXPECT_EQ(Body().GetAction(), Action::None);
        EXPECT_EQ(vertical.GetMode(), -1);
        return;
    }
    EXPECT_EQ(Body().GetAction(), Action::Climb);
    EXPECT_EQ(vertical.GetMode(), 2);
    EXPECT_FLOAT_EQ(vertical.GetSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(vertical.GetEndTime(), 100.0f);
    ExpectDirection(vertical, up, c.climbSign);
}

// The last case matters most: W alone climbs, but with the jump keys added nothing happens at all.
// The refused jump does not fall back to climbing.
INSTANTIATE_TEST_SUITE_P(Fighter, OnLadder,
                         testing::Values(LadderCase{"UpClimbsUp", {key::W}, true, 1},
                                         LadderCase{"DownClimbsDown", {key::S}, true, -1},
                                         LadderCase{"NoTurnLeft", {key::A}, false, 0},
                                         LadderCase{"NoTurnRight", {key::D}, false, 0},
                                         LadderCase{"NoPunch", {key::U}, false, 0},
                                         LadderCase{"NoKick", {key::I}, false, 0},
                                         LadderCase{"NoJump", {key::U, key::I}, false, 0},
                                         LadderCase{"NoJumpOffUpwards", {key::W, key::U, key::I}, false, 0}),
                         [](const testing::TestParamInfo<LadderCase>& info) { return info.param.name; });

// S normally walks back. At a climb top it begins a climb instead, downwards along up, and the
// move record must stay idle.
TEST_F(PlayerKeys, DownAtAClimbTopStartsClimbingDown)
{
    player.SetAtClimbTop(1);
    ASSERT_TRUE(Press({key::S}));
    EXPECT_EQ(Body().GetAction(), Action::Climb);
    EXPECT_FLOAT_EQ(player.GetVerticalMotion()->GetDirection(1), -1.0f);
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1);
}

// An enemy under the commanded controller, its brain answering a set command.
class EnemyCommands : public testing::Test {
protected:
    EnemyCommands() : enemy(&model.model, 3)
    {
        // The controller needs both a source to ask and to be switched to commands before Think
        // can turn a brain's answer into flags.
        controller.SetCommandSource(&brain);
        controller.SetCommandDriven(1);
    }
    // Think and Apply are given the same entity, because the flags left by Think belong to the
    // entity it was called for.
    bool Obey(std::int32_t command)
    {
        brain.command = command;
        controller.Think(&enemy);
        return controller.Apply(&enemy);
    }

    OneBoneModel model;
    TestEnemy enemy;
    ScriptedBrain brain;
    CommandedFighterController controller;
};

TEST_F(EnemyCommands, PunchWhileJumpingDoesNothingButKicksBecomeJumpKicks)
{
    ASSERT_TRUE(Obey(Command::JumpForward));
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::Jump);
    EXPECT_EQ(enemy.GetMoveMotion()->GetMode(), 0) << "command 7 jumps forward";
    // The enemy's axes are never set here, so it jumps along its starting forward, +z.
    EXPECT_FLOAT_EQ(enemy.GetMoveMotion()->GetDirection(2), 1.0f);

    EXPECT_FALSE(Obey(Command::Punch));
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::Jump);
    EXPECT_EQ(enemy.GetTurnMotion()->GetMode(), -1) << "an enemy never spins";

    for (std::int32_t kick : {Command::Kick, Command::AirKick}) {
        // The previous pass left JumpKick as the action, so the jump has to be put back before the
        // next kick can be tried.
        enemy.GetBody().SetAction(Action::Jump);
        EXPECT_TRUE(Obey(kick));
        EXPECT_EQ(enemy.GetBody().GetAction(), Action::JumpKick) << "command " << kick;
    }
}

TEST_F(EnemyCommands, EachEntityGetsOnlyItsOwnCommand)
{
    TestEnemy other(&model.model, 3);
    brain.command = Command::TurnLeft;
    // One controller serves both enemies. Its flags still hold the first one's turn when the
    // second thinks, and that second Think has to replace them before Apply runs.
    controller.Think(&enemy);
    EXPECT_TRUE(controller.GetFlag(Flag::TurnLeft));
    brain.command = Command::Forward;
    controller.Think(&other);
    ASSERT_TRUE(controller.Apply(&other));
    EXPECT_EQ(other.GetTurnMotion()->GetMode(), -1) << "the first enemy's turn does not reach the second";
    EXPECT_EQ(other.GetMoveMotion()->GetMode(), 2);
    EXPECT_EQ(brain.decidedFor, (std::vector<Entity*>{&enemy, &other}));
}

TEST_F(EnemyCommands, HandBeatsNeedAFighter)
{
    // A bare Entity has a body but is not an actor, so the punch is refused and its action stays
    // None, even though Think accepted the entity.
    Entity plain;
    brain.command = Command::Punch;
    controller.Think(&plain);
    EXPECT_FALSE(controller.Apply(&plain)) << "only an actor has hands to alternate";
    EXPECT_EQ(plain.GetBody().GetAction(), Action::None);
}

}  // namespace
