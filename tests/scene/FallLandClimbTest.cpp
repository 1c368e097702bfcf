/*
 * Puts fighters built on a one-bone model into a chosen action and motion state by hand, makes a
 * call such as Fall, Land or BeginClimb, and reads back what it left behind. Falls and landings
 * are driven by tables, climbs by a fixture. Actions are plain numbers, with -1 meaning that no
 * action is playing, and a motion record in mode -1 is stopped. No clock runs here, so the
 * expected values are those the calls set themselves, not the result of a played motion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/scene/FighterFixtures.h"

namespace {

struct FallCase {
    const char* name;
    std::vector<ActionId> actions;
    bool atClimbTop;
    float drop;
    ActionId next;
    float moveSpeed;  // -1: the move record is left stopped
    float verticalSpeed, verticalAcceleration;  // acceleration 0: the vertical record is left alone
};

class FallTable : public testing::TestWithParam<FallCase> {};

TEST_P(FallTable, DropChoosesFallHopOrSettle)
{
    // The body remembers the action before -1, which is why the case holds a list: after {0, -1} a
    // drop of 300 starts action 18, while after {7, -1} the same drop changes nothing.
    const FallCase& c = GetParam();
    OneBoneModel model;
    EnemyActor enemy(&model.model, 3);
    for (ActionId id : c.actions)
        enemy.GetBody().SetAction(id);
    enemy.SetAtClimbTop(c.atClimbTop ? 1 : 0);
    // Fall sets mode, speed and end time but must leave the direction alone. Seeding +x lets the
    // check on component 0 prove that the drift carries on the way the fighter was walking.
    enemy.GetMoveMotion()->SetDirection(1, 0, 0);  // the last walking direction
    enemy.Fall(c.drop);

    EXPECT_EQ(enemy.GetBody().GetAction(), c.next);
    const Motion& move = *enemy.GetMoveMotion();
    const Motion& vertical = *enemy.GetVerticalMotion();
    // Real drift speeds are positive, so a negative one can mark the cases that expect no
    // horizontal motion.
    if (c.moveSpeed < 0) {
        EXPECT_EQ(move.GetMode(), -1);
    } else {
        EXPECT_EQ(move.GetMode(), 2);
        EXPECT_FLOAT_EQ(move.GetSpeed(), c.moveSpeed);
        EXPECT_EQ(move.GetEndTime(), 500.0f);
        EXPECT_EQ(move.GetDirection(0), 1.0f);
    }
    // The marker has to be the acceleration and not the speed, because a fall from a high ledge
    // starts with a vertical speed of 0 and is still a running motion.
    if (c.verticalAcceleration == 0) {
        EXPECT_EQ(vertical.GetMode(), -1) << "nothing happens";
        return;
    }
    EXPECT_EQ(vertical.GetMode(), 0);
    EXPECT_FLOAT_EQ(vertical.GetSpeed(), c.verticalSpeed);
    EXPECT_FLOAT_EQ(vertical.GetAcceleration(), c.verticalAcceleration);
    // The direction points up in falls as well as hops, and the negative acceleration does the
    // pulling down. A hop's 0.3 therefore rises first, while a fall's 0 sinks at once.
    EXPECT_EQ(vertical.GetDirection(1), 1.0f);
}

// The limits belong to the smaller drop: 240.5 falls but exactly 240 hops, and exactly 30 settles.
// At a climb top even 300 settles. The last four cases show that climbing, jumping and being hit
// shut the choice out whatever the drop is.
INSTANTIATE_TEST_SUITE_P(Fall, FallTable,
                         testing::Values(FallCase{"HighLedge", {0}, false, 300, 18, 0.01f, 0, -0.005f},
                                         FallCase{"JustAboveTwiceHeight", {0}, false, 240.5f, 18, 0.01f, 0, -0.005f},
                                         FallCase{"TwiceHeightHops", {0}, false, 240, 4, 0.1f, 0.3f, -0.005f},
                                         FallCase{"ModerateLedge", {0}, false, 100, 4, 0.1f, 0.3f, -0.005f},
                                         FallCase{"QuarterHeightSettles", {0}, false, 30, 0, -1, 0, -0.1f},
                                         FallCase{"NoFloorSettles", {0}, false, 0, 0, -1, 0, -0.1f},
                                         FallCase{"StandingFalls", {0, -1}, false, 300, 18, 0.01f, 0, -0.005f},
                                         FallCase{"AtClimbTopSettles", {0}, true, 300, 0, -1, 0, -0.1f},
                                         FallCase{"BetweenClimbStepsNothing", {7, -1}, false, 300, -1, -1, 0, 0},
                                         FallCase{"ClimbingNothing", {7}, false, 300, 7, -1, 0, 0},
                                         FallCase{"JumpingNothing", {4}, false, 300, 4, -1, 0, 0},
                                         FallCase{"HitNothing", {10}, false, 300, 10, -1, 0, 0}),
                         [](const testing::TestParamInfo<FallCase>& info) { return info.param.name; });

struct LandCase {
    const char* name;
    ActionId action;
    // Negative is downward. The tables place the fatal limit between -1.8, which is survived, and
    // -1.9, which kills.
    float verticalSpeed;
    int hitPoints;
    ActionId next;
    int hitPointsAfter;
    bool dies;
};

class LandTable : public testing::TestWithParam<LandCase> {};

TEST_P(LandTable, LandingEndsTheAirborneActionAndMayKill)
{
    const LandCase& c = GetParam();
    OneBoneModel model;
    TestEnemy enemy(&model.model, 3);
    enemy.SetHitPoints(c.hitPoints);
    enemy.GetBody().SetAction(c.action);
    // The records are set running first. They would otherwise be at -1 already, and the checks
    // below would pass even if Land stopped nothing.
    for (Motion* record : {enemy.GetMoveMotion(), enemy.GetTurnMotion()})
        record->SetMode(0);
    enemy.GetVerticalMotion()->SetMode(0);
    enemy.GetVerticalMotion()->SetSpeed(c.verticalSpeed);
    enemy.Land();

    EXPECT_EQ(enemy.GetBody().GetAction(), c.next);
    EXPECT_EQ(enemy.GetHitPoints(), c.hitPointsAfter);
    EXPECT_EQ(enemy.IsDead(), c.dies);
    // An enemy starts with one life, so a death leaves none.
    EXPECT_EQ(enemy.GetLives(), c.dies ? 0 : 1);
    EXPECT_EQ(enemy.GetVerticalMotion()->GetMode(), -1) << "always stopped last";
    // True whenever the landing changes the action, not just for jumps and falls. A fatal landing
    // while walking goes from 0 to 16 and stops moving and turning, whereas plain walking stays 0
    // and keeps both records running.
    const bool airborne = c.action != c.next;
    EXPECT_EQ(enemy.GetMoveMotion()->GetMode(), airborne ? -1 : 0);
    EXPECT_EQ(enemy.GetTurnMotion()->GetMode(), airborne ? -1 : 0);
}

// Jumps (4, 5) land in 14, or 15 when fatal; knock-downs and falls (13, 18) land in 17, or 16 when
// fatal. Having no hit points kills on landing from a jump or knock-down even at low speed, but in
// a hit reaction or standing it does not: action 10 at -1.5 with 0 hit points is left as it is. A
// death sets the hit points to -1, whether they were 30 or -2.
INSTANTIATE_TEST_SUITE_P(Land, LandTable,
                         testing::Values(LandCase{"FromJump", 4, -1.0f, 30, 14, 30, false},
                                         LandCase{"FromJumpKick", 5, -1.0f, 30, 14, 30, false},
                                         LandCase{"FatalFallFromJump", 4, -1.9f, 30, 15, -1, true},
                                         LandCase{"NotQuiteFatal", 4, -1.8f, 30, 14, 30, false},
                                         LandCase{"FromJumpWithoutHitPoints", 4, -0.5f, 0, 15, -1, true},
                                         LandCase{"FromKnockDown", 13, -1.0f, 14, 17, 14, false},
                                         LandCase{"DeadFromKnockDown", 13, -1.0f, -2, 16, -1, true},
                                         LandCase{"FatalFall", 18, -1.9f, 30, 16, -1, true},
                                         LandCase{"FromFall", 18, -1.0f, 30, 17, 30, false},
                                         LandCase{"FatalFallWhileWalking", 0, -1.9f, 30, 16, -1, true},
                                         LandCase{"FatalFallWhileStanding", -1, -1.9f, 30, 16, -1, true},
                                         LandCase{"FatalFallInAHitReaction", 10, -1.9f, 30, 16, -1, true},
                                         LandCase{"FatalFallInTheLastHitReaction", 12, -1.9f, 2, 16, -1, true},
                                         LandCase{"FatalFallWhileGettingUp", 17, -1.9f, 30, 16, -1, true},
                                         LandCase{"Walking", 0, 0.0f, 30, 0, 30, false},
                                         LandCase{"SettlingInAHitReactionWithoutHitPoints", 10, -1.5f, 0, 10, 0, false},
                                         LandCase{"StandingWithoutHitPoints", -1, -1.5f, -2, -1, -2, false}),
                         [](const testing::TestParamInfo<LandCase>& info) { return info.param.name; });

// A player starts with three lives and Die takes one. Landing at -1.9, fatal for a living fighter,
// must leave the count at 2 and not restart the dying action.
TEST(Land, ADeadFighterFallingFastDiesOnlyOnce)
{
    OneBoneModel model;
    PlayerActor player(&model.model, 2);
    player.Die();
    player.GetBody().SetAction(Action::LieDead);
    player.GetVerticalMotion()->SetMode(0);
    player.GetVerticalMotion()->SetSpeed(-1.9f);
    player.Land();
    EXPECT_EQ(player.GetLives(), 2);
    EXPECT_EQ(player.GetBody().GetAction(), Action::LieDead);
}

TEST(Land, PlayerGetsBackTheAxesOfTheAirSpin)
{
    OneBoneModel model;
    PlayerActor player(&model.model, 2);
    const float forward[3] = {1, 0, 0}, left[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    player.SetAxes(forward, left, up);
    // The saving has to come before the axes are turned, since Land copies back whatever was saved
    // last. The turned pair is a quarter turn about up.
    player.SaveAxes();
    const float spunForward[3] = {0, 0, -1}, spunLeft[3] = {-1, 0, 0};
    player.SetAxes(spunForward, spunLeft, up);
    player.GetBody().SetAction(6);
    player.Land();
    EXPECT_EQ(player.GetForward(0), 1.0f);
    EXPECT_EQ(player.GetLeft(2), -1.0f);
    EXPECT_EQ(player.GetBody().GetAction(), 14);

    // The saved axes are still there from the first half, so the action alone decides: landing
    // from 4 must keep the turned forward, landing from 6 did not.
    player.SetAxes(spunForward, spunLeft, up);
    player.GetBody().SetAction(4);
    player.Land();
    EXPECT_EQ(player.GetForward(2), -1.0f) << "only the spin's landing restores";
}

// Unlike the player, an enemy has nothing saved here, so restoring on landing from action 6 would
// lose its heading. It still goes on to action 14.
TEST(Land, EnemyLandingFromSkillActionKeepsItsAxes)
{
    OneBoneModel model;
    EnemyActor enemy(&model.model, 3);
    const float forward[3] = {1, 0, 0}, left[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    enemy.SetAxes(forward, left, up);
    enemy.GetBody().SetAction(6);
    enemy.Land();
    EXPECT_EQ(enemy.GetForward(0), 1.0f);
    EXPECT_EQ(enemy.GetBody().GetAction(), 14);
}

// A fighter walking towards a ladder whose climb face looks along +z.
class Climbing : public testing::Test {
protected:
    // Moving and vertical motion start out running so that a test can see them stopped. The turn
    // record is left to the test that needs it.
    void SetUp() override
    {
        enemy.GetBody().SetAction(0);
        enemy.GetMoveMotion()->SetMode(0);
        enemy.GetVerticalMotion()->SetMode(0);
    }
    // The held climb between two steps of play, moving up or down.
    void ClimbStep(float directionY)
    {
        // Action 7 has to come before -1: it is the remembered climb that tells this state from
        // plain standing. The sign of the vertical direction then tells climbing up from climbing
        // down.
        enemy.GetBody().SetAction(7);
        enemy.GetBody().SetAction(-1);
        enemy.GetVerticalMotion()->SetDirection(0, directionY, 0);
    }

    OneBoneModel model;
    // Declared after the model because members are built in that order and the fighter reads the
    // model as it is constructed.
    EnemyActor enemy{&model.model, 3};
    const float wallNormal[3] = {0, 0, 1};
};

TEST_F(Climbing, BeginClimbTurnsAWalkingFighterToTheLadder)
{
    enemy.GetTurnMotion()->SetMode(1);
    // Forward becomes the reversed wall normal, (0, 0, -1). Crossing up (0, 1, 0) with it gives
    // left (-1, 0, 0). A running turn is not stopped, unlike the other two records.
    enemy.BeginClimb(wallNormal);
    EXPECT_EQ(enemy.GetBody().GetAction(), 7);
    EXPECT_EQ(enemy.GetForward(2), -1.0f);
    EXPECT_FLOAT_EQ(enemy.GetUp(1), 1.0f);
    EXPECT_FLOAT_EQ(enemy.GetLeft(0), -1.0f) << "left = up x forward";
    EXPECT_EQ(enemy.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(enemy.GetVerticalMotion()->GetMode(), -1);
    EXPECT_EQ(enemy.GetTurnMotion()->GetMode(), 1);
}

TEST_F(Climbing, BeginClimbChangesNothingWhenClimbingJumpingOrHit)
{
    for (std::vector<ActionId> actions : {std::vector<ActionId>{7, -1}, {4}, {10}}) {
        for (ActionId id : actions)
            enemy.GetBody().SetAction(id);
        const ActionId before = enemy.GetBody().GetAction();
        enemy.GetVerticalMotion()->SetMode(0);
        enemy.BeginClimb(wallNormal);
        EXPECT_EQ(enemy.GetBody().GetAction(), before);
        // The fighter faces +z from the start, so a climb that wrongly began would show here as
        // -1.
        EXPECT_EQ(enemy.GetForward(2), 1.0f);
        EXPECT_EQ(enemy.GetVerticalMotion()->GetMode(), 0);
    }
}

TEST_F(Climbing, ReachingTheTopWhileClimbingUpStandsTheFighterUp)
{
    enemy.BeginClimb(wallNormal);
    // Leaning axes, as a sloped ladder would give. Standing up has to drop the y part of forward,
    // 0.5, and leave a unit vector along -z.
    const float tilted[3] = {0, 0.5f, -1}, left[3] = {-1, 0, 0}, up[3] = {0, 1, 0.5f};
    enemy.GetBody().SetAxes(tilted, left, up);
    ClimbStep(1);
    enemy.ReachClimbTop(wallNormal);
    EXPECT_EQ(enemy.GetBody().GetAction(), 0);
    EXPECT_EQ(enemy.GetForward(1), 0.0f) << "levelled";
    EXPECT_EQ(enemy.GetForward(2), -1.0f);
    EXPECT_TRUE(enemy.IsAtClimbTop());
    EXPECT_EQ(enemy.GetVerticalMotion()->GetMode(), -1);
}

TEST_F(Climbing, ReachingTheTopWhileClimbingDownOnlyFacesTheLadder)
{
    // Starting against another wall makes the fighter face -x, so the later -z can only come from
    // ReachClimbTop.
    const float sideways[3] = {1, 0, 0};
    enemy.BeginClimb(sideways);
    ClimbStep(-1);
    // Set running again because BeginClimb stopped it; the climb down must go on past the top,
    // with its action untouched.
    enemy.GetVerticalMotion()->SetMode(0);
    // Reversed this is (0, -0.3, -1); without its y part and at unit length it is (0, 0, -1).
    const float normal[3] = {0, 0.3f, 1};
    enemy.ReachClimbTop(normal);
    EXPECT_EQ(enemy.GetBody().GetAction(), -1);
    EXPECT_EQ(enemy.GetForward(2), -1.0f) << "the reversed normal, levelled";
    EXPECT_EQ(enemy.GetForward(1), 0.0f);
    EXPECT_TRUE(enemy.IsAtClimbTop());
    EXPECT_EQ(enemy.GetVerticalMotion()->GetMode(), 0);
}

// The bottom counts only for a fighter moving down, so one that has just started up from the foot
// is not taken off the ladder. Ending the climb returns to action 0 and keeps the facing.
TEST_F(Climbing, ReachingTheBottomEndsOnlyADownwardClimb)
{
    enemy.BeginClimb(wallNormal);
    ClimbStep(1);
    enemy.ReachClimbBottom();
    EXPECT_EQ(enemy.GetBody().GetAction(), -1) << "climbing up: nothing";
    ClimbStep(-1);
    enemy.ReachClimbBottom();
    EXPECT_EQ(enemy.GetBody().GetAction(), 0);
    EXPECT_EQ(enemy.GetForward(2), -1.0f);
    EXPECT_FALSE(enemy.IsAtClimbTop());
}

}  // namespace
