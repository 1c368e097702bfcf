/*
 * Sets fighters on a plane by hand, scripts the random source and checks the commands a MeleeBrain
 * returns for them. Most tests call Decide repeatedly and then read GetMode and GetPhase; the last
 * ones call IsFacing, Approach and Navigate directly. The running plan lives in the brain and not
 * in the enemy, so the result depends on the order of calls and on which enemy asked before. The
 * scripted value picks the kind of plan, and so must be in place before the first melee decision.
 * Loops that need an untouched plan build a brain of their own for each round.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/MeleeBrain.h"
#include "tests/scene/BrainFixtures.h"
#include "tests/scene/ControlFixtures.h"
#include "tests/scene/FighterFixtures.h"

namespace {

// One enemy at the origin facing +z, the player straight ahead; both in cell 0, area 0.
class Melee : public testing::Test {
protected:
    // The three fighters share one model, which therefore has to be declared above them: members
    // are built in order, and these constructors take its address.
    Melee() : enemy(&model.model, 3), other(&model.model, 3), player(&model.model, 2)
    {
        // The element type is spelled out because the pointers differ in type, so a bare braced
        // list could not be deduced.
        for (Entity* entity : std::initializer_list<Entity*>{&enemy, &other, &player}) {
            entity->SetCell(0);
            entity->SetArea(0);
        }
        // Both enemies list the player, but only `other` has it chosen. `enemy` starts without a
        // target so that the picking can be tested; tests of later steps call SetTarget first,
        // which keeps the pick from using up a scripted value.
        enemy.AddTarget(&player);
        other.AddTarget(&player);
        other.SetTarget(&player);
    }
    // Moves the player only. With the enemy at the origin the argument is also the distance
    // between them.
    void PlayerAhead(float distance) { player.SetPosition(0.0f, 0.0f, distance); }

    OneBoneModel model;
    TestEnemy enemy;
    TestEnemy other;
    TestPlayer player;
    MeleeBrain brain;
};

// The player is listed and near, so a living enemy would pick it and walk. None together with a
// null target shows that hit points are checked before the pick, for zero and for negative values
// alike.
TEST_F(Melee, FighterWithoutHitPointsDecidesNothing)
{
    ScriptedRandom random({0});
    PlayerAhead(100);
    for (int hitPoints : {0, -1}) {
        enemy.SetHitPoints(hitPoints);
        EXPECT_EQ(brain.Decide(&enemy), Command::None);
    }
    EXPECT_EQ(enemy.GetTarget(), nullptr) << "no target is chosen either";
}

TEST_F(Melee, EntityThatIsNoFighterDecidesNothing)
{
    // The plain entity is given a target, so that a missing target cannot be the reason for None.
    Entity plain;
    plain.AddTarget(&player);
    EXPECT_EQ(brain.Decide(&plain), Command::None);
}

TEST_F(Melee, WithoutTargetsDecidesNothing)
{
    // Takes away the one entry the constructor added. A pick by remainder has no meaning for an
    // empty list, so the decision must end before it.
    enemy.RemoveTarget(&player);
    EXPECT_EQ(brain.Decide(&enemy), Command::None);
}

TEST_F(Melee, PicksARandomEntryOnceAndKeepsIt)
{
    // The list is now the player, `second` and `third`, as entries 0, 1 and 2.
    TestPlayer second(&model.model, 2), third(&model.model, 2);
    enemy.AddTarget(&second);
    enemy.AddTarget(&third);
    ScriptedRandom random({7, 0});  // 7 mod 3 = 1: the second entry
    EXPECT_EQ(brain.PickRandomTarget(&enemy), &second);
    EXPECT_EQ(enemy.GetTarget(), &second);

    // Were the target picked again, the next scripted value, 0, would give entry 0, the player. At
    // a distance of 500 no plan is drawn either, so the count of draws stays at the one made by
    // the first pick.
    enemy.SetTarget(&third);
    PlayerAhead(500);
    third.SetPosition(0, 0, 500);
    // `third` is not placed by the fixture. It needs the enemy's area, or the decision would go by
    // the way table.
    third.SetArea(0);
    brain.Decide(&enemy);
    EXPECT_EQ(enemy.GetTarget(), &third) << "a chosen target is never chosen anew";
    EXPECT_EQ(random.draws, 1);
}

TEST_F(Melee, OneEntryBecomesTheTarget)
{
    // 5 mod 1 = 0, so a single entry is found whatever the value.
    ScriptedRandom random({5});
    PlayerAhead(500);
    EXPECT_EQ(brain.Decide(&enemy), Command::Forward);
    EXPECT_EQ(enemy.GetTarget(), &player);
}

TEST_F(Melee, BeyondOneHundredEightyItApproachesWithoutAPlan)
{
    // The limit of 180 is inclusive. On both sides of it the command is Forward, so the mode and
    // the number of draws have to tell the cases apart: at 181 nothing is drawn and the mode stays
    // 0, at 180 the value 2 starts the hand plan, mode 5.
    ScriptedRandom random({2});
    enemy.SetTarget(&player);
    PlayerAhead(181);
    EXPECT_EQ(brain.Decide(&enemy), Command::Forward);
    EXPECT_EQ(brain.GetMode(), 0);
    EXPECT_EQ(random.draws, 0);

    PlayerAhead(180);
    EXPECT_EQ(brain.Decide(&enemy), Command::Forward) << "out of hand range: the plan approaches";
    EXPECT_EQ(brain.GetMode(), 5);
}

TEST_F(Melee, TargetInAnotherAreaIsReachedByTheWayTable)
{
    enemy.SetTarget(&player);
    enemy.SetArea(2);
    // From here the player lies almost exactly along -x, where the enemy looks, so a plain
    // approach would answer Forward. JumpForward can only come from the way table's entry for area
    // 2 going down at x 2400.
    enemy.SetPosition(2400, 0, 0);
    FaceAlong(enemy, -1, 0, 0);
    PlayerAhead(50);
    EXPECT_EQ(brain.Decide(&enemy), Command::JumpForward) << "the way, not the melee";
    EXPECT_EQ(brain.GetMode(), 0);
}

struct PlanCase {
    const char* name;
    // In the rows, 0 to 3 lead to the hand beat (mode 5), 4 and 7 to the kick (mode 6), 8 and 9 to
    // the jump kick (mode 8).
    std::int32_t random;
    // Ranges include their ends: a hand beat lands at 50 and walks at 51. The jump kick, with
    // range 60, jumps between 2 * 60 = 120 and 2.5 * 60 = 150; at 100 the enemy backs away for
    // room, at 160 it walks closer.
    float distance;
    std::vector<std::int32_t> commands;  // consecutive decisions
    // The phase is 0 until the blow or jump is issued and 1 after it. The decision that ends a
    // plan answers None (0) and sets both back to 0, which is why {7} leaves 8 and 1 but {7, 8, 0}
    // leaves 0 and 0.
    std::int32_t mode, phase;            // afterwards
};

class MeleePlans : public Melee, public testing::WithParamInterface<PlanCase> {};

// Nobody moves between the decisions, so a change of command comes from the plan's own progress.
// The one scripted value repeats, so a second plan is of the same kind as the first: {5, 0, 5} is
// a punch, the end of that plan and the punch of the next.
TEST_P(MeleePlans, DecisionsFollowThePlan)
{
    const PlanCase& c = GetParam();
    ScriptedRandom random({c.random});
    enemy.SetTarget(&player);
    PlayerAhead(c.distance);
    std::vector<std::int32_t> got;
    for (std::size_t i = 0; i < c.commands.size(); ++i)
        got.push_back(brain.Decide(&enemy));
    EXPECT_EQ(got, c.commands);
    EXPECT_EQ(brain.GetMode(), c.mode);
    EXPECT_EQ(brain.GetPhase(), c.phase);
}

// The enemy's ranges: hand 50, kick 50, jump kick 60.
INSTANTIATE_TEST_SUITE_P(
    Plans, MeleePlans,
    testing::Values(PlanCase{"HandBeatFromZero", 0, 40, {5, 0}, 0, 0},
                    PlanCase{"HandBeatFromThree", 3, 50, {5, 0}, 0, 0},
                    PlanCase{"HandBeatOutOfReachApproaches", 2, 51, {1, 1}, 5, 0},
                    PlanCase{"KickFromFour", 4, 50, {6, 0}, 0, 0},
                    PlanCase{"KickFromSeven", 7, 40, {6, 0}, 0, 0},
                    PlanCase{"NewPlanAfterTheLast", 2, 40, {5, 0, 5}, 5, 1},
                    PlanCase{"JumpKickStepsBackForARunUp", 8, 100, {2, 2}, 8, 0},
                    PlanCase{"JumpKickFromOneHundredThirty", 9, 130, {7, 8, 0}, 0, 0},
                    PlanCase{"JumpKickFromTwiceTheRange", 8, 120, {7}, 8, 1},
                    PlanCase{"JumpKickFromTwoAndAHalfTimesTheRange", 8, 150, {7}, 8, 1},
                    PlanCase{"JumpKickTooFarApproaches", 8, 160, {1}, 8, 0}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// Within reach of a beat or a kick but not facing the target, the enemy turns towards it first
// (facing +z, +x lies to the left); the plan waits for the blow. Facing is judged on the
// horizontal plane, as the blow is: a target above it (in mid-jump) straight ahead is struck.
TEST_F(Melee, WithinReachButNotFacingItTurnsBeforeItStrikes)
{
    // Every place is within 50 of the enemy, so facing alone decides. (10, 0, 45) is about 12.5
    // degrees off and is struck; (30, 20, 20) is about 56 degrees off on the plane and needs a
    // turn. (0, 20, 20) is 45 degrees up but dead ahead on the plane, so it is struck.
    const struct {
        std::int32_t random, mode;
        float x, y, z;
        std::int32_t command;
    } cases[] = {{2, 5, 40, 0, 0, Command::TurnLeft},  {5, 6, -30, 0, 30, Command::TurnRight},
                 {2, 5, 10, 0, 45, Command::Punch},    {2, 5, 0, 15, 35, Command::Punch},
                 {2, 5, 0, 20, 20, Command::Punch},    {5, 6, 0, -20, 20, Command::Kick},
                 {2, 5, 30, 20, 20, Command::TurnLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x << ", " << c.y << ", " << c.z);
        ScriptedRandom random({c.random});
        // A plan left by the previous row would be carried on instead of a new one being drawn,
        // hence a new brain for each row.
        MeleeBrain own;
        enemy.SetTarget(&player);
        player.SetPosition(c.x, c.y, c.z);
        EXPECT_EQ(own.Decide(&enemy), c.command);
        EXPECT_EQ(own.GetMode(), c.mode);
        // A turn leaves the phase at 0, so the blow is still due once the enemy faces its target.
        const bool strikes = c.command == Command::Punch || c.command == Command::Kick;
        EXPECT_EQ(own.GetPhase(), strikes ? 1 : 0);
    }
}

// Out of reach of its hand beat, the enemy walks to a target straight ahead whether it stands
// level with it, on a step or in mid-jump above it: the approach judges facing on the horizontal
// plane, as the blow does.
TEST_F(Melee, OutOfReachItWalksToATargetAheadAboveIt)
{
    // All are farther than 50 and nearer than 180, so the hand plan starts but cannot strike. The
    // first three are about 20, 27 and 34 degrees up, more than the 15 that count as facing, so
    // measuring the angle in space would make the enemy turn; the last is the level case to
    // compare with.
    const float places[][3] = {{0, 25, 70}, {0, 30, 60}, {0, 60, 90}, {0, 0, 70}};
    for (const auto& at : places) {
        SCOPED_TRACE(testing::Message() << "the player at " << at[0] << ", " << at[1] << ", " << at[2]);
        ScriptedRandom random({2});
        MeleeBrain own;
        enemy.SetTarget(&player);
        player.SetPosition(at[0], at[1], at[2]);
        EXPECT_EQ(own.Decide(&enemy), Command::Forward);
        EXPECT_EQ(own.GetMode(), 5) << "the hand plan";
        EXPECT_EQ(own.GetPhase(), 0) << "no blow yet";
    }
}

// Backing up for a jump kick with a wall behind it, the enemy gains no ground: after a few
// decisions it jumps from where it stands. While it gains ground it goes on backing.
TEST_F(Melee, ARunUpHeldByAWallEndsInAJumpKick)
{
    ScriptedRandom random({9});
    enemy.SetTarget(&player);
    PlayerAhead(40);
    float distance = 40.0f;
    // The distance grows from 40.5 to 50, well short of the 120 needed for a normal jump, so
    // nothing but the check for lost progress can end the backing.
    for (int i = 0; i < 20; ++i) {
        distance += 0.5f;
        PlayerAhead(distance);
        EXPECT_EQ(brain.Decide(&enemy), Command::Back) << "gaining ground, decision " << i;
    }
    // The player now stays put, which is what a wall looks like to the brain. The last gaining
    // decision already set the distance to beat, so the jump comes on decision number
    // HeldDecisions, after one Back fewer.
    std::vector<std::int32_t> held;
    for (int i = 0; i < RunUpTracker::HeldDecisions; ++i)
        held.push_back(brain.Decide(&enemy));
    std::vector<std::int32_t> expected(RunUpTracker::HeldDecisions - 1, Command::Back);
    expected.push_back(Command::JumpForward);
    EXPECT_EQ(held, expected);
    EXPECT_EQ(brain.GetPhase(), 1);

    SCOPED_TRACE("the next run-up starts afresh");
    // AirKick and None finish the plan. The next decision draws a new jump kick at the same
    // distance of 50; a count left over from before would show up as a jump instead of Back.
    EXPECT_EQ(brain.Decide(&enemy), Command::AirKick);
    EXPECT_EQ(brain.Decide(&enemy), Command::None);
    EXPECT_EQ(brain.Decide(&enemy), Command::Back);
}

// The run-up belongs to the shared plan: when one enemy jumps, another that was backing starts
// its next run-up with a full count of decisions.
TEST_F(Melee, AJumpEndsEveryEnemysRunUp)
{
    ScriptedRandom random({9});
    enemy.SetTarget(&player);
    PlayerAhead(40);
    other.SetPosition(0, 0, -40);  // 80 from the player, facing it
    // The first decision of a fresh run-up just records the distance, so an enemy without gain
    // backs HeldDecisions times and jumps on the next. After this loop both enemies are due to
    // jump.
    for (int i = 0; i < RunUpTracker::HeldDecisions; ++i) {
        EXPECT_EQ(brain.Decide(&other), Command::Back);
        EXPECT_EQ(brain.Decide(&enemy), Command::Back);
    }
    // `enemy` asks first and gets the jump, then takes the plan to its end. If the record of
    // `other` outlived that, its first command below would be a jump.
    EXPECT_EQ(brain.Decide(&enemy), Command::JumpForward);
    EXPECT_EQ(brain.Decide(&enemy), Command::AirKick);
    EXPECT_EQ(brain.Decide(&enemy), Command::None);

    std::vector<std::int32_t> next;
    for (int i = 0; i < RunUpTracker::HeldDecisions; ++i)
        next.push_back(brain.Decide(&other));
    EXPECT_EQ(next, std::vector<std::int32_t>(RunUpTracker::HeldDecisions, Command::Back));
}

// A run-up counts only the decisions in which the enemy was free to step back: one held in a
// hit reaction or on the ground is not held by a wall, and the ground it was carried meanwhile
// (knocked towards its target) is neither gained nor lost by its own steps.
TEST_F(Melee, ARunUpCountsOnlyDecisionsFreeToMove)
{
    for (ActionId busy : {Action::FirstHit, Action::ThirdHit, Action::KnockedDown, Action::GetUp}) {
        SCOPED_TRACE(busy);
        ScriptedRandom random({9});
        MeleeBrain own;
        // The enemy is shared by all rounds, so the action left by the previous one must be
        // cleared before the run-up begins.
        enemy.GetBody().SetAction(Action::None);
        enemy.SetTarget(&player);
        PlayerAhead(40);
        // This free decision records 40 as the distance to beat; the decisions that follow must
        // not count against it.
        ASSERT_EQ(own.Decide(&enemy), Command::Back);

        enemy.GetBody().SetAction(busy);
        // Three times the limit, while the player comes half a unit closer each time: if busy
        // decisions counted, the jump would come long before the loop ends.
        for (int i = 0; i < 3 * RunUpTracker::HeldDecisions; ++i) {
            PlayerAhead(40.0f - 0.5f * static_cast<float>(i));
            ASSERT_EQ(own.Decide(&enemy), Command::Back) << "unable to move, decision " << i;
        }

        enemy.GetBody().SetAction(Action::None);
        // Continues from 40 - 0.5 * 23 = 28.5, the player's place after 24 busy decisions. The
        // gains start below the 40 recorded earlier, so they are recognised only if the record
        // follows the ground lost while the enemy was busy.
        float distance = 28.5f;
        for (int i = 0; i < 2 * RunUpTracker::HeldDecisions; ++i) {
            distance += 0.5f;
            PlayerAhead(distance);
            ASSERT_EQ(own.Decide(&enemy), Command::Back) << "gaining ground again, decision " << i;
        }
        std::vector<std::int32_t> held;
        for (int i = 0; i < RunUpTracker::HeldDecisions; ++i)
            held.push_back(own.Decide(&enemy));
        std::vector<std::int32_t> expected(RunUpTracker::HeldDecisions - 1, Command::Back);
        expected.push_back(Command::JumpForward);
        EXPECT_EQ(held, expected) << "free and held by a wall, it jumps";
    }
}

// A run-up record belongs to one life of one enemy: neither a new enemy made where a destroyed
// one stood nor the enemy revived takes it over.
TEST_F(Melee, ARunUpRecordEndsWithTheEnemysLife)
{
    ScriptedRandom random({9});
    // The optional builds each enemy in the same storage, so the second has the address of the
    // first. A record found by address alone would be passed on to it.
    std::optional<TestEnemy> slot;
    // Repeats the constructor's setup for an enemy in the slot. The pointer returned is valid
    // until the slot is reset or filled again.
    const auto makeEnemy = [&] {
        slot.emplace(&model.model, 3);
        slot->SetCell(0);
        slot->SetArea(0);
        slot->AddTarget(&player);
        slot->SetTarget(&player);
        return &*slot;
    };
    // Asks without moving anybody, so none of these decisions gains ground.
    const auto backsWithoutGain = [&](Entity* fighter, int decisions) {
        std::vector<std::int32_t> commands;
        for (int i = 0; i < decisions; ++i)
            commands.push_back(brain.Decide(fighter));
        return commands;
    };
    // A full run-up leaves the enemy one decision from its jump, so each later block would begin
    // with JumpForward if it took over the old count.
    const std::vector<std::int32_t> fullRunUp(RunUpTracker::HeldDecisions, Command::Back);
    PlayerAhead(40);

    Entity* first = makeEnemy();
    EXPECT_EQ(backsWithoutGain(first, RunUpTracker::HeldDecisions), fullRunUp);
    slot.reset();
    Entity* second = makeEnemy();
    ASSERT_EQ(second, first) << "the new enemy stands where the destroyed one stood";
    EXPECT_EQ(backsWithoutGain(second, RunUpTracker::HeldDecisions), fullRunUp) << "a new enemy starts afresh";

    slot->Respawn();
    // An action still running would keep the decisions from counting, and the jump expected at the
    // end would not come.
    slot->GetBody().SetAction(Action::None);  // the revival's walk step has ended
    EXPECT_EQ(backsWithoutGain(second, RunUpTracker::HeldDecisions), fullRunUp) << "a revived enemy starts afresh";
    // The jump shows that the revived enemy's decisions are being counted again, and that the Back
    // commands before it were not simply uncounted.
    EXPECT_EQ(brain.Decide(second), Command::JumpForward);
}

TEST_F(Melee, BusyFighterStartsNoPlan)
{
    // For a free fighter 0 at a distance of 40 means a punch. None, mode 0 and no draw show that
    // the running action stops the decision before a plan is made.
    ScriptedRandom random({0});
    enemy.SetTarget(&player);
    PlayerAhead(40);
    enemy.GetBody().SetAction(Action::RightHand);
    EXPECT_EQ(brain.Decide(&enemy), Command::None);
    EXPECT_EQ(brain.GetMode(), 0);
    EXPECT_EQ(random.draws, 0);
}

TEST_F(Melee, EnemiesShareOnePlan)
{
    ScriptedRandom random({9});
    enemy.SetTarget(&player);
    PlayerAhead(130);
    // This puts `other` 120 from the player. It gets the AirKick without having jumped itself,
    // because the phase reached by `enemy` is the brain's.
    other.SetPosition(0, 0, 10);
    EXPECT_EQ(brain.Decide(&enemy), Command::JumpForward);
    EXPECT_EQ(brain.Decide(&other), Command::AirKick) << "the second enemy goes on with the plan";
    EXPECT_EQ(brain.Decide(&enemy), Command::None);
    EXPECT_EQ(brain.GetMode(), 0);
}

TEST_F(Melee, HandPlanEndsAtTheNextMeleeDecisionOfAnyEnemy)
{
    ScriptedRandom random({2});
    enemy.SetTarget(&player);
    PlayerAhead(40);
    // At 440 from the player it is beyond 180, so it walks without touching the punch's phase.
    other.SetPosition(0, 0, -400);  // far: it approaches and leaves the plan alone
    EXPECT_EQ(brain.Decide(&enemy), Command::Punch);
    EXPECT_EQ(brain.GetPhase(), 1);
    EXPECT_EQ(brain.Decide(&other), Command::Forward);
    EXPECT_EQ(brain.GetPhase(), 1);
    // Now it stands 20 from the player and could strike, but its decision is used to end the other
    // enemy's punch, so it gets None.
    other.SetPosition(0, 0, 20);
    EXPECT_EQ(brain.Decide(&other), Command::None);
    EXPECT_EQ(brain.GetMode(), 0);
    EXPECT_EQ(brain.GetPhase(), 0);
}

TEST_F(Melee, FacingCountsWithinFifteenDegreesAndStraightBehind)
{
    // A direction straight behind has a zero cross product with the facing, as one straight ahead
    // has, and counts as facing. Approach has to tell the two apart: its case for a target
    // straight behind expects a turn.
    float behind[3] = {0, 0, -5};
    EXPECT_TRUE(brain.IsFacing(&enemy, behind, nullptr));
    EXPECT_FLOAT_EQ(behind[2], -1.0f) << "the direction is normalised in place";

    float diagonal[3] = {1, 0, 1};
    float cross[3] = {0, 0, 0};
    EXPECT_FALSE(brain.IsFacing(&enemy, diagonal, cross));
    EXPECT_GT(cross[1], 0.0f) << "to the left";
    // The sine of 45 degrees is about 0.71, so a length of 1 means the cross product is normalised
    // as well; its sign tells the side, its length not the angle.
    EXPECT_FLOAT_EQ(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2], 1.0f);

    // A zero direction, as for a target on the same spot, counts as facing and needs no place for
    // the cross product.
    float none[3] = {0, 0, 0};
    EXPECT_TRUE(brain.IsFacing(&enemy, none, nullptr));

    FaceHeading(enemy, 14.9f);
    float ahead[3] = {0, 0, 1};
    EXPECT_TRUE(brain.IsFacing(&enemy, ahead, nullptr));
    FaceHeading(enemy, -15.1f);
    // A new array, because the call before may have rewritten the first one.
    float ahead2[3] = {0, 0, 1};
    EXPECT_FALSE(brain.IsFacing(&enemy, ahead2, cross));
    EXPECT_GT(cross[1], 0.0f) << "turned right of +z, the target lies to the left";
}

struct ApproachCase {
    const char* name;
    float heading;       // the enemy's, degrees from +z towards +x
    // In the last two rows x and z are 0, so on the plane there is no direction at all and the
    // height alone decides between climbing up and down.
    float targetX, targetY, targetZ;
    bool atClimbTop;
    // These are action ids, so the 7 in the rows is not the command 7 of the other tables. It
    // counts as climbing both as the current and as the previous action.
    ActionId action, previousAction;
    std::int32_t command;
};

class Approaching : public Melee, public testing::WithParamInterface<ApproachCase> {};

// Approach is called directly, so distance, area and plan play no part. The rows also fix the
// order of the checks: at a climb top the target's height wins over facing it, while a climbing
// enemy that faces a target ahead walks on even if the target is slightly lower.
TEST_P(Approaching, WalksTurnsOrClimbs)
{
    const ApproachCase& c = GetParam();
    FaceHeading(enemy, c.heading);
    enemy.SetAtClimbTop(c.atClimbTop ? 1 : 0);
    // The order matters: the second call makes the first action the previous one.
    enemy.GetBody().SetAction(c.previousAction);
    enemy.GetBody().SetAction(c.action);
    enemy.SetTarget(&player);
    player.SetPosition(c.targetX, c.targetY, c.targetZ);
    EXPECT_EQ(brain.Approach(&enemy), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Approach, Approaching,
    testing::Values(ApproachCase{"FacingWalks", 0, 0, 0, 300, false, -1, -1, 1},
                    ApproachCase{"TargetLeftTurnsLeft", 0, 300, 0, 300, false, -1, -1, 4},
                    ApproachCase{"TargetRightTurnsRight", 0, -300, 0, 300, false, -1, -1, 3},
                    ApproachCase{"TargetStraightBehindTurns", 0, 0, 0, -300, false, -1, -1, 3},
                    ApproachCase{"ClimbTopTargetBelowGoesDown", 90, 0, -200, 300, true, -1, -1, 2},
                    ApproachCase{"ClimbTopTargetAboveGoesOn", 90, 0, 200, 300, true, -1, -1, 1},
                    ApproachCase{"ClimbTopWinsOverFacing", 0, 0, -200, 300, true, -1, -1, 2},
                    ApproachCase{"ClimbingTargetAboveClimbsUp", 90, 0, 200, 300, false, -1, 7, 1},
                    ApproachCase{"ClimbingTargetBelowClimbsDown", 90, 0, -200, 300, false, 7, -1, 2},
                    ApproachCase{"ClimbingFacingWalksOn", 0, 0, -10, 300, false, 7, -1, 1},
                    ApproachCase{"TargetAheadAndAboveWalks", 0, 0, 60, 90, false, -1, -1, 1},
                    ApproachCase{"TargetAheadAndBelowWalks", 0, 0, -60, 90, false, -1, -1, 1},
                    ApproachCase{"TargetLeftAndAboveTurnsLeft", 0, 90, 200, 90, false, -1, -1, 4},
                    ApproachCase{"ClimbingTargetStraightBelowClimbsDown", 0, 0, -200, 0, false, 7, -1, 2},
                    ApproachCase{"ClimbingTargetStraightAboveClimbsUp", 0, 0, 200, 0, false, 7, -1, 1}),
    [](const testing::TestParamInfo<ApproachCase>& info) { return info.param.name; });

struct WayCase {
    const char* name;
    std::int32_t ownArea, targetArea;
    // The way depends on x, with borders that belong to one side: going up from area 0, 2249 leads
    // east, 2250 to 2300 leads towards -z, and 2300.5 leads west.
    float x;
    // The table's command is given only when the enemy faces the way; otherwise it turns first. At
    // x 2350 in area 1, facing +x jumps (7) but facing +z turns left (4).
    float facing[3];
    std::int32_t command;
};

class Navigation : public Melee, public testing::WithParamInterface<WayCase> {};

TEST_P(Navigation, SteersByTheWayTable)
{
    const WayCase& c = GetParam();
    enemy.SetPosition(c.x, 0, 500);
    FaceAlong(enemy, c.facing[0], c.facing[1], c.facing[2]);
    // The target's area comes before the enemy's own here, the reverse of their order in WayCase.
    EXPECT_EQ(brain.Navigate(&enemy, 0, c.targetArea, c.ownArea), c.command);
}

// Facing +z, +x lies to the left (command 4) and -x to the right (3); facing -z the reverse.
INSTANTIATE_TEST_SUITE_P(
    Way, Navigation,
    testing::Values(WayCase{"Area0UpWalksEast", 0, 1, 2249, {1, 0, 0}, 1},
                    WayCase{"Area0UpTurnsEastFacingPlusZ", 0, 1, 2249, {0, 0, 1}, 4},
                    WayCase{"Area0UpTurnsEastFacingMinusZ", 0, 4, 2249, {0, 0, -1}, 3},
                    WayCase{"Area0UpLadderFrom2250", 0, 1, 2250, {0, 0, -1}, 1},
                    WayCase{"Area0UpLadderTo2300", 0, 1, 2300, {0, 0, -1}, 1},
                    WayCase{"Area0UpWestBeyond2300", 0, 1, 2300.5f, {-1, 0, 0}, 1},
                    WayCase{"Area1UpWalks", 1, 2, 2299, {1, 0, 0}, 1},
                    WayCase{"Area1UpJumpsFrom2300", 1, 2, 2300, {1, 0, 0}, 7},
                    WayCase{"Area1UpJumpsAt2350", 1, 2, 2350, {1, 0, 0}, 7},
                    WayCase{"Area1UpNotFacingTurns", 1, 2, 2350, {0, 0, 1}, 4},
                    WayCase{"Area1DownEast", 1, 0, 2249, {1, 0, 0}, 1},
                    WayCase{"Area1DownBacksDownLadder", 1, 0, 2250, {0, 0, -1}, 2},
                    WayCase{"Area1DownBacksDownTo2300", 1, 0, 2300, {0, 0, -1}, 2},
                    WayCase{"Area1DownWest", 1, 0, 2301, {-1, 0, 0}, 1},
                    WayCase{"Area2UpEast", 2, 3, 2949, {1, 0, 0}, 1},
                    WayCase{"Area2UpNorthFrom2950", 2, 4, 2950, {0, 0, -1}, 1},
                    WayCase{"Area2DownWalksWest", 2, 0, 2500, {-1, 0, 0}, 1},
                    WayCase{"Area2DownJumpsAt2400", 2, 0, 2400, {-1, 0, 0}, 7},
                    WayCase{"Area2DownTurnsRightFacingPlusZ", 2, 1, 2500, {0, 0, 1}, 3},
                    WayCase{"Area3UpNorthTo2230", 3, 4, 2230, {0, 0, -1}, 1},
                    WayCase{"Area3UpWestBeyond", 3, 4, 2231, {-1, 0, 0}, 1},
                    WayCase{"Area3DownEast", 3, 2, 2949, {1, 0, 0}, 1},
                    WayCase{"Area3DownBacksDownFrom2950", 3, 0, 2950, {0, 0, -1}, 2},
                    WayCase{"Area4DownEast", 4, 3, 2179, {1, 0, 0}, 1},
                    WayCase{"Area4DownBacksDownAt2200", 4, 3, 2200, {0, 0, -1}, 2},
                    WayCase{"Area4DownBacksDownFrom2180", 4, 3, 2180, {0, 0, -1}, 2},
                    WayCase{"Area4DownWest", 4, 3, 2231, {-1, 0, 0}, 1},
                    WayCase{"Area4HasNoWayUp", 4, 5, 2200, {0, 0, -1}, 0},
                    WayCase{"Area0HasNoWayDown", 0, -1, 2000, {1, 0, 0}, 0},
                    WayCase{"UnknownArea", 5, 0, 2000, {1, 0, 0}, 0},
                    WayCase{"SameArea", 2, 2, 2500, {-1, 0, 0}, 0}),
    [](const testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST_F(Melee, NavigationAtAClimbTopAndOutsideTheMapCell)
{
    // In cell 0 this place and facing would answer Forward for a target in area 0, so None is due
    // to the cell.
    enemy.SetPosition(2500, 0, 0);
    FaceAlong(enemy, -1, 0, 0);
    EXPECT_EQ(brain.Navigate(&enemy, 1, 0, 2), Command::None) << "only cell 0 has a way table";
    // At a climb top no table is needed: a higher target area (3 against 2) means Forward and a
    // lower one (1 against 2) Back, even in cell 1.
    enemy.SetAtClimbTop(1);
    EXPECT_EQ(brain.Navigate(&enemy, 1, 3, 2), Command::Forward);
    EXPECT_EQ(brain.Navigate(&enemy, 1, 1, 2), Command::Back);
}

}  // namespace
