#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/EnemyActor.h"
#include "scene/FighterActions.h"
#include "scene/PlayerActor.h"
#include "tests/physics/FighterFrame.h"

namespace {

// The player at the origin facing +z and an enemy 40 units ahead facing it, both revived;
// the player's key comes first.
class FighterFrameTest : public ::testing::Test {
protected:
    FighterFrameTest()
    {
        playerTables.Build(player.GetBody(), true);
        enemyTables.Build(enemy.GetBody(), false);
        player.SetSpawn(0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0);
        enemy.SetSpawn(0, 0, 40, 0, 0, -1, -1, 0, 0, 0, 1, 0, 0, 0);
        player.Respawn();
        enemy.Respawn();
        player.AddTarget(&enemy);
        enemy.AddTarget(&player);
    }

    static float HorizontalDistance(Entity& a, Entity& b)
    {
        return std::hypot(a.GetPosition(0) - b.GetPosition(0), a.GetPosition(2) - b.GetPosition(2));
    }

    static std::vector<int> Frames(const std::vector<FighterFrame::Strike>& strikes)
    {
        std::vector<int> frames;
        for (const auto& strike : strikes)
            frames.push_back(strike.frame);
        return frames;
    }

    PlayerActor player{nullptr, Kind::Player};
    EnemyActor enemy{nullptr, Kind::Enemy};
    FighterTables playerTables, enemyTables;
    FighterFrame frame;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> frames;
    for (int f = first; f <= last; ++f)
        frames.push_back(f);
    return frames;
}

}  // namespace

TEST_F(FighterFrameTest, HeldWalkMovesWhileIssuedAndStopsSoonAfter)
{
    frame.Add(player, [&](Entity& self) {
        if (frame.FrameNumber() <= 41)
            FighterActions::MoveForward(self);  // the revival's walk is still current in frame 1
    });
    frame.Run(41);
    EXPECT_NEAR(player.GetPosition(2), 40 * 4.5f, 1e-3f);
    EXPECT_EQ(player.GetBody().GetStepIndex(), 1);  // 8 frames a step, from frame 1 on
    EXPECT_EQ(player.GetBody().GetAction(), Action::None);
    EXPECT_EQ(player.GetBody().GetPreviousAction(), Action::Walk);

    // Let go: the last step move runs out the 85 ms left of its 100, then nothing moves or plays.
    frame.Run(20);
    EXPECT_NEAR(player.GetPosition(2), 40 * 4.5f + 0.3f * 85.0f, 1e-3f);
    EXPECT_EQ(player.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(player.GetBody().GetStepIndex(), 1);
    EXPECT_FLOAT_EQ(player.GetPosition(0), 0.0f);
}

TEST_F(FighterFrameTest, HandBeatStrikesExactlyOnce)
{
    bool punched = false;
    frame.Add(player, [&](Entity& self) {
        if (!punched)
            punched = FighterActions::Punch(self, true);
    });
    frame.Add(enemy);
    frame.Run(8);
    // Issued in frame 2; three frames a step; the blow falls as step 2 becomes current.
    ASSERT_EQ(frame.StrikesOn(enemy).size(), 1u);
    EXPECT_EQ(frame.StrikesOn(enemy)[0].frame, 8);
    EXPECT_EQ(frame.StrikesOn(enemy)[0].damage, 4);
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::FirstHit);  // the higher key takes it at once
    EXPECT_EQ(enemy.GetHitPoints(), 26);

    frame.Run(40);
    EXPECT_EQ(frame.StrikesOn(enemy).size(), 1u);
    EXPECT_EQ(enemy.GetHitPoints(), 26);
    EXPECT_EQ(player.GetBody().GetAction(), Action::None);
    EXPECT_EQ(player.GetBody().GetPreviousAction(), Action::RightHand);
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::None);  // the reaction has played out
    EXPECT_TRUE(frame.StrikesOn(player).empty());
}

TEST_F(FighterFrameTest, JumpKickStrikesOnEveryHoldFrame)
{
    // A target within reach of the whole jump, kept out of the frame: each frame's strike is
    // read off and cleared.
    EnemyActor target(nullptr, Kind::Enemy);
    target.SetPosition(0, 50, 10);
    player.RemoveTarget(&enemy);
    player.AddTarget(&target);
    frame.Add(player, [](Entity& self) {
        if (self.GetBody().GetAction() == Action::Jump)
            FighterActions::Kick(self);
        else
            FighterActions::Jump(self, false, false);
    });
    std::vector<int> struck;
    for (int i = 0; i < 40; ++i) {
        frame.Run();
        if (target.GetPendingDamage() == 16)
            struck.push_back(frame.FrameNumber());
        target.SetPendingDamage(-1);
    }
    // Jump in frame 2, kick in frame 3: the 50 ms reach ends in frame 7, and from frame 8 every
    // frame strikes until the landing at 405 ms of the jump (frame 28).
    EXPECT_EQ(struck, Range(8, 28));
    EXPECT_EQ(player.GetBody().GetAction(), Action::Land);
    EXPECT_EQ(player.GetBody().GetPreviousAction(), Action::JumpKick);
    EXPECT_FLOAT_EQ(player.GetPosition(1), 0.0f);
}

TEST_F(FighterFrameTest, TwoJumpKicksKillAnEnemy)
{
    enum class Plan { Jump, Kick, Recover, Approach, Done };
    Plan plan = Plan::Jump;
    int kicks = 0;
    frame.Add(player, [&](Entity& self) {
        switch (plan) {
        case Plan::Jump:
            if (FighterActions::Jump(self, false, false))
                plan = Plan::Kick;
            break;
        case Plan::Kick:
            if (FighterActions::Kick(self))
                plan = ++kicks == 2 ? Plan::Done : Plan::Recover;
            break;
        case Plan::Recover:
            if (self.GetBody().GetAction() == Action::None && enemy.GetBody().GetAction() == Action::None)
                plan = Plan::Approach;
            break;
        case Plan::Approach:
            if (HorizontalDistance(self, enemy) > 60.0f)
                FighterActions::MoveForward(self);
            else if (self.GetBody().GetAction() == Action::None)
                plan = Plan::Jump;
            break;
        case Plan::Done:
            break;
        }
    });
    std::vector<ActionId> enemyActions;
    frame.Add(enemy, [&](Entity& self) {
        const ActionId action = self.GetBody().GetAction();
        if (enemyActions.empty() || enemyActions.back() != action)
            enemyActions.push_back(action);
    });

    // Jump in frame 2 (the revival's walk holds frame 1), kick in frame 3. The kick falls on the
    // way down, once the 3-D distance is within 60: at 360 ms of the jump, 36 units up.
    ASSERT_TRUE(frame.RunUntil([&] { return enemy.GetHitPoints() < 30; }, 100));
    EXPECT_EQ(frame.FrameNumber(), 26);
    EXPECT_EQ(enemy.GetHitPoints(), 14);
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::KnockedDown);

    ASSERT_TRUE(frame.RunUntil([&] { return enemy.IsDead(); }, 400));
    EXPECT_EQ(kicks, 2);
    EXPECT_EQ(enemy.GetHitPoints(), -1);
    EXPECT_EQ(enemy.GetLives(), 0);
    EXPECT_EQ(enemy.GetBody().GetAction(), Action::LieDead);
    EXPECT_TRUE(enemy.GetBody().GetBlinkTimer()->IsRunning());
    // Knocked down, got up and stood, knocked down again; every strike in between was lost.
    const std::vector<ActionId> expected = {Action::Walk, Action::None, Action::KnockedDown,
                                            Action::GetUp, Action::None, Action::KnockedDown};
    EXPECT_EQ(enemyActions, expected);
    EXPECT_GT(frame.StrikesOn(enemy).size(), 2u);
    EXPECT_TRUE(frame.StrikesOn(player).empty());
}
