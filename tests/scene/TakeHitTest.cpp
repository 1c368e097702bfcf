/*
 * Checks how a fighter reacts to pending damage: the hit points lost, the next action and the
 * knock-back motion. The table sets up one enemy per row and calls TakeHit once, while the later
 * tests chain hits and landings to show that each reaction depends on the one before it. Action
 * ids are written as plain numbers, where 10, 11, 12 and 13 are reactions of rising strength.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/scene/FighterFixtures.h"

namespace {

// One row of the table: the first fields set up the enemy, and those from taken onward are what
// TakeHit must leave behind.
struct HitCase {
    const char* name;
    int damage;
    std::vector<ActionId> actions;  // set in order; the last is the current action
    int hitPoints;
    bool taken;
    ActionId next;
    int hitPointsAfter;
    // A negative speed stands for a stopped record, expected with mode -1 and speed 0.
    float moveSpeed, verticalSpeed;  // with mode 0, or -1 mode where the record stays stopped
};

class HitTable : public testing::TestWithParam<HitCase> {};

TEST_P(HitTable, DamageAndActionChooseTheReaction)
{
    const HitCase& c = GetParam();
    OneBoneModel model;
    TestEnemy enemy(&model.model, 3);
    enemy.SetHitPoints(c.hitPoints);
    for (ActionId id : c.actions)
        enemy.GetBody().SetAction(id);
    enemy.GetMoveMotion()->SetDirection(0, 0, -1);  // given by the attacker
    // All three records start out moving with odd values, so a reaction that forgets to stop or
    // restart one of them fails the checks below.
    for (Motion* record : {enemy.GetMoveMotion(), enemy.GetVerticalMotion(), enemy.GetTurnMotion()}) {
        record->SetMode(1);
        record->SetSpeed(0.7f);
        record->SetTime(30);
    }
    enemy.SetPendingDamage(c.damage);

    EXPECT_EQ(enemy.TakeHit(), c.taken);
    // Pending damage is cleared even when the hit is lost, so it cannot strike later, once the
    // fighter can be hit again.
    EXPECT_EQ(enemy.GetPendingDamage(), -1);
    EXPECT_EQ(enemy.GetHitPoints(), c.hitPointsAfter);
    EXPECT_EQ(enemy.GetBody().GetAction(), c.next);
    // A lost hit ends here, as the motion checks below describe reactions only.
    if (!c.taken)
        return;
    const Motion& move = *enemy.GetMoveMotion();
    const Motion& vertical = *enemy.GetVerticalMotion();
    EXPECT_EQ(enemy.GetTurnMotion()->GetMode(), -1);
    EXPECT_EQ(move.GetMode(), c.moveSpeed < 0 ? -1 : 0);
    EXPECT_FLOAT_EQ(move.GetSpeed(), c.moveSpeed < 0 ? 0.0f : c.moveSpeed);
    EXPECT_EQ(move.GetTime(), 0.0f);
    EXPECT_EQ(move.GetDirection(2), -1.0f) << "the knock-back keeps the attacker's direction";
    EXPECT_EQ(vertical.GetMode(), c.verticalSpeed < 0 ? -1 : 0);
    EXPECT_FLOAT_EQ(vertical.GetSpeed(), c.verticalSpeed < 0 ? 0.0f : c.verticalSpeed);
    if (c.verticalSpeed >= 0) {
        // With this pull, a launch speed of 0.6 rises for 120 time units to a height of 36, and a
        // speed of 1.0 rises for 200 units to 100.
        EXPECT_FLOAT_EQ(vertical.GetAcceleration(), -0.005f);
        EXPECT_EQ(vertical.GetDirection(1), 1.0f);
        EXPECT_EQ(vertical.GetTime(), 0.0f);
    }
}

// Damage of 4 moves the reaction one stage on, 8 leads to 12, and 15 or 16 throws the enemy down
// with 13; a jump (action 4) turns even light damage into 13. Rows with action 7, as the current
// action or the one before it, lose 16 hit points whatever the pending damage, so 4 takes 30 to
// 14; so does the row that starts at 0, which ends at -16. In actions 13, 14, 16 and 17 the hit is
// lost.
INSTANTIATE_TEST_SUITE_P(
    TakeHit, HitTable,
    testing::Values(
        HitCase{"LightWhileWalking", 4, {0}, 30, true, 10, 26, -1, -1},
        HitCase{"LightWhileStanding", 4, {}, 30, true, 10, 26, -1, -1},
        HitCase{"LightWhilePunching", 4, {2}, 30, true, 10, 26, -1, -1},
        HitCase{"LightInFirstReaction", 4, {10}, 30, true, 11, 26, -1, -1},
        HitCase{"LightInSecondReaction", 4, {11}, 30, true, 12, 26, -1, -1},
        HitCase{"LightInThirdReactionThrowsUp", 4, {12}, 30, true, 13, 26, -1, 0.6f},
        HitCase{"LightWhileJumpingThrowsUp", 4, {4}, 30, true, 13, 26, -1, 0.6f},
        HitCase{"KickWhileWalking", 8, {0}, 30, true, 12, 22, -1, -1},
        HitCase{"KickInSecondReaction", 8, {11}, 30, true, 12, 22, -1, -1},
        HitCase{"KickWhileJumpingThrowsBack", 8, {4}, 30, true, 13, 22, 0.3f, 1.0f},
        HitCase{"SkillCountsAsHeavy", 15, {12}, 30, true, 13, 15, 0.3f, 1.0f},
        HitCase{"JumpKickWhileWalking", 16, {0}, 30, true, 13, 14, 0.3f, 1.0f},
        HitCase{"JumpKickWhilePunching", 16, {2}, 30, true, 13, 14, 0.5f, 1.0f},
        HitCase{"LightWhileClimbing", 4, {7}, 30, true, 13, 14, 0.3f, 1.0f},
        HitCase{"LightBetweenClimbSteps", 4, {7, -1}, 30, true, 13, 14, 0.3f, 1.0f},
        HitCase{"AfterClimbWhilePunching", 4, {7, 2}, 30, true, 13, 14, 0.3f, 1.0f},
        HitCase{"LightWithNoHitPointsLeft", 4, {0}, 0, true, 13, -16, 0.3f, 1.0f},
        HitCase{"LostWhileDown", 16, {13}, 30, false, 13, 30, -1, -1},
        HitCase{"LostWhileLanding", 4, {14}, 30, false, 14, 30, -1, -1},
        HitCase{"LostWhileDead", 4, {16}, 30, false, 16, 30, -1, -1},
        HitCase{"LostWhileGettingUp", 4, {17}, 30, false, 17, 30, -1, -1},
        HitCase{"NoDamagePending", -1, {0}, 30, false, 0, 30, -1, -1},
        HitCase{"NegativeDamageIsNone", -5, {0}, 30, false, 0, 30, -1, -1}),
    [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(TakeHit, HandBeatsEscalateThenKnockDown)
{
    OneBoneModel model;
    EnemyActor enemy(&model.model, 3);
    enemy.GetBody().SetAction(0);
    std::vector<ActionId> reactions;
    // Nothing resets the action between beats, so each one meets the reaction left by the last.
    // Four beats of 4 take the 30 hit points to 14.
    for (int beat = 0; beat < 4; ++beat) {
        enemy.SetPendingDamage(4);
        enemy.TakeHit();
        reactions.push_back(enemy.GetBody().GetAction());
    }
    EXPECT_EQ(reactions, (std::vector<ActionId>{10, 11, 12, 13}));
    EXPECT_EQ(enemy.GetHitPoints(), 14);
    EXPECT_EQ(enemy.GetMoveMotion()->GetMode(), -1) << "thrown up, not back";
    EXPECT_FLOAT_EQ(enemy.GetVerticalMotion()->GetSpeed(), 0.6f);
}

// Follows one enemy through two knock-downs: 30 - 16 = 14 hit points let it get up after landing,
// while 14 - 16 = -2 make the second landing fatal. Death is settled in Land, not in TakeHit,
// which leaves the same action 13 both times.
TEST(TakeHit, TwoJumpKicksKillAnEnemyWhenItLands)
{
    OneBoneModel model;
    EnemyActor enemy(&model.model, 3);
    enemy.GetBody().SetAction(0);
    enemy.SetPendingDamage(16);
    enemy.TakeHit();
    EXPECT_EQ(enemy.GetHitPoints(), 14);
    enemy.SetPendingDamage(16);
    EXPECT_FALSE(enemy.TakeHit()) << "cannot be hit while down";
    enemy.Land();
    EXPECT_EQ(enemy.GetBody().GetAction(), 17);
    // Without this the enemy would still be in action 17, where hits are lost, and the second kick
    // would do nothing.
    enemy.GetBody().SetAction(-1);  // getting up has ended
    // The damage has to be set afresh, because the lost hit has already used up the earlier value.
    enemy.SetPendingDamage(16);
    enemy.TakeHit();
    EXPECT_EQ(enemy.GetHitPoints(), -2);
    EXPECT_EQ(enemy.GetBody().GetAction(), 13);
    enemy.Land();
    EXPECT_EQ(enemy.GetBody().GetAction(), 16);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.GetLives(), 0);
    // Landing dead overwrites the -2 left by the kick with -1.
    EXPECT_EQ(enemy.GetHitPoints(), -1);
    BlinkTimer& blink = *enemy.GetBody().GetBlinkTimer();
    EXPECT_TRUE(blink.IsRunning());
    blink.SetElapsed(2501);
    EXPECT_FALSE(blink.Evaluate()) << "hidden once the death blink has ended";
}

// Damage of 8 leads to action 12 here as it does for the enemy, and the expected 120 means that
// the player started with 128.
TEST(TakeHit, PlayerFollowsTheSameRules)
{
    OneBoneModel model;
    PlayerActor player(&model.model, 2);
    player.GetBody().SetAction(1);
    player.SetPendingDamage(8);
    EXPECT_TRUE(player.TakeHit());
    EXPECT_EQ(player.GetBody().GetAction(), 12);
    EXPECT_EQ(player.GetHitPoints(), 120);
}

}  // namespace
