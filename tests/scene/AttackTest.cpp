/*
 * Checks Actor::Attack: which targets are struck, given the attacker's action, step, range and
 * facing, and that a hit leaves a pending damage and a move direction on the victim. The table
 * puts one target at a distance and angle from the attacker, attacks once and compares. Two more
 * tests cover several targets at a time and the monster, which neither deals nor takes damage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scene/FighterFixtures.h"

namespace {

struct AttackCase {
    const char* name;
    bool playerAttacks;  // otherwise an enemy attacks the player
    ActionId action;
    int stepIndex;
    bool reachRunning;
    float distance, angleDeg, height;  // where the target stands, from the attacker's forward axis
    int damage;                        // -1: missed
    float directionZ;                  // the target's move direction (the attacker faces +z)
};

class AttackTable : public testing::TestWithParam<AttackCase> {};

TEST_P(AttackTable, HitsTargetsInRangeAndAngle)
{
    const AttackCase& c = GetParam();
    OneBoneModel model;
    PlayerActor player(&model.model, 2);
    EnemyActor enemy(&model.model, 3);
    Actor& attacker = c.playerAttacks ? static_cast<Actor&>(player) : enemy;
    Actor& victim = c.playerAttacks ? static_cast<Actor&>(enemy) : player;
    attacker.AddTarget(&victim);
    attacker.SetPosition(100, 0, 100);
    // The angle runs from +z towards +x: distance 30 at 90 degrees puts the victim at x 130, z
    // 100, and 180 degrees puts it behind.
    const float radians = c.angleDeg * 3.14159265f / 180.0f;
    victim.SetPosition(100 + c.distance * std::sin(radians), c.height, 100 + c.distance * std::cos(radians));

    EntityBody& body = attacker.GetBody();
    body.SetAction(c.action);
    // Set after the action, since SetAction may take the step back to 0.
    body.SetStepIndex(c.stepIndex);
    if (c.reachRunning)
        body.GetReachTimer()->Start(50);
    attacker.Attack();

    EXPECT_EQ(victim.GetPendingDamage(), c.damage);
    EXPECT_FLOAT_EQ(victim.GetMoveMotion()->GetDirection(2), c.damage < 0 ? 0.0f : c.directionZ);
    EXPECT_EQ(victim.GetMoveMotion()->GetMode(), -1) << "only the direction is given";
}

// Many rows sit close to a limit: at distance 45 a hand hits at 29.5 degrees and misses at 30.5.
// Height 40 at distance 40 makes 56.6, too far; height 25 makes 47.2 and hits although the slope
// is 32 degrees, as the angle ignores height. The player's kick faces backwards, so 150.5 degrees
// is 29.5 from straight behind. Close targets, as at 25 and 180 degrees, are hit outside the
// window too.
INSTANTIATE_TEST_SUITE_P(
    Attack, AttackTable,
    testing::Values(
        AttackCase{"HandWithinHalfWidthBehind", true, 1, 2, false, 25, 180, 0, 4, 1},
        AttackCase{"HandAtHalfWidthSideways", true, 2, 2, false, 30, 90, 0, 4, 1},
        AttackCase{"HandInWindow", true, 2, 2, false, 45, 29.5f, 0, 4, 1},
        AttackCase{"HandOutsideWindow", true, 2, 2, false, 45, 30.5f, 0, -1, 0},
        AttackCase{"HandOutOfRange", true, 1, 2, false, 51, 0, 0, -1, 0},
        AttackCase{"HeightCountsInDistance", true, 1, 2, false, 40, 0, 40, -1, 0},
        AttackCase{"HeightIgnoredByAngle", true, 1, 2, false, 40, 0, 25, 4, 1},
        AttackCase{"HandOnlyInStepTwo", true, 1, 1, false, 40, 0, 0, -1, 0},
        AttackCase{"NothingDuringReach", true, 1, 2, true, 25, 0, 0, -1, 0},
        AttackCase{"PlayerKickMissesAhead", true, 3, 2, false, 40, 0, 0, -1, 0},
        AttackCase{"PlayerKickHitsBehind", true, 3, 2, false, 40, 180, 0, 8, -1},
        AttackCase{"PlayerKickAtWindowEdge", true, 3, 2, false, 55, 150.5f, 0, 8, -1},
        AttackCase{"PlayerKickCloseInFrontStillHits", true, 3, 2, false, 20, 0, 0, 8, -1},
        AttackCase{"EnemyKickHitsAhead", false, 3, 2, false, 40, 0, 0, 8, 1},
        AttackCase{"EnemyKickMissesBehind", false, 3, 2, false, 40, 180, 0, -1, 0},
        AttackCase{"JumpKickAnyStep", true, 5, 0, false, 55, 10, 0, 16, 1},
        AttackCase{"EnemyJumpKick", false, 5, 3, false, 60, 0, 0, 16, 1},
        AttackCase{"SkillAllRound", true, 6, 1, false, 89, 180, 0, 15, 1},
        AttackCase{"SkillOutOfRange", true, 6, 1, false, 91, 0, 0, -1, 0},
        AttackCase{"EnemyHasNoSkill", false, 6, 1, false, 40, 0, 0, -1, 0},
        AttackCase{"WalkingDoesNotAttack", true, 0, 2, false, 20, 0, 0, -1, 0},
        AttackCase{"DeadDoesNotAttack", true, 16, 2, false, 20, 0, 0, -1, 0}),
    [](const testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST(Attack, EveryTargetInReachIsHitAndOthersAreLeftAlone)
{
    OneBoneModel model;
    PlayerActor player(&model.model, 2);
    EnemyActor near(&model.model, 3), far(&model.model, 3);
    Entity bystander;  // not a fighter: passed over
    near.SetPosition(0, 0, 40);
    far.SetPosition(0, 0, 200);
    bystander.SetPosition(0, 0, 10);
    // The casts give the braced list one element type, without which the loop would not compile.
    for (Entity* target : {static_cast<Entity*>(&bystander), static_cast<Entity*>(&near), static_cast<Entity*>(&far)})
        player.AddTarget(target);
    // An older, smaller damage: the skill's 15 must overwrite it and not add up to 23.
    near.SetPendingDamage(8);
    player.GetBody().SetAction(6);
    player.Attack();
    EXPECT_EQ(near.GetPendingDamage(), 15) << "replaces a pending damage";
    EXPECT_EQ(far.GetPendingDamage(), -1);
    EXPECT_EQ(bystander.GetMoveMotion()->GetDirection(2), 0.0f);
}

TEST(Attack, MonsterNeverAttacksAndIsNeverHit)
{
    OneBoneModel model;
    MonsterActor monster(&model.model, 4);
    PlayerActor player(&model.model, 2);
    monster.AddTarget(&player);
    // From a player or an enemy this action deals 16, so an untouched player shows that the
    // monster has no such attack.
    monster.GetBody().SetAction(5);
    monster.Attack();
    EXPECT_EQ(player.GetPendingDamage(), -1);
    monster.SetPendingDamage(16);
    // Even with 16 pending the hit is refused, and the 256 hit points stay whole.
    EXPECT_FALSE(monster.TakeHit());
    EXPECT_EQ(monster.GetHitPoints(), 256);
}

}  // namespace
