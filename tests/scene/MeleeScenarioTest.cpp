/*
 * Plays a whole fight between a brain-driven enemy and an idle player, then checks the end state
 * and the commands that led to it. In each frame both fighters run Attack and TakeHit, the enemy
 * alone is steered through the controller, and then clocks, step sequence and motion move on. The
 * recording brain only listens in, so the enemy acts just as the plain melee brain decides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "physics/MotionController.h"
#include "scene/CommandedFighterController.h"
#include "scene/MeleeBrain.h"
#include "tests/scene/BrainFixtures.h"
#include "tests/scene/ControlFixtures.h"
#include "tests/scene/FighterFixtures.h"

namespace {

// Records the commands its melee brain gives.
class WatchedMeleeBrain : public MeleeBrain {
public:
    std::int32_t Decide(Entity* entity) override
    {
        const std::int32_t command = MeleeBrain::Decide(entity);
        given.insert(command);
        return command;
    }
    // A set keeps each distinct command once, so it tells whether a command was ever given, not
    // when or how often.
    std::set<std::int32_t> given;
};

// Height (index 1) is left out, so a vertical offset between the two fighters does not count as
// distance.
float HorizontalDistance(Entity& a, Entity& b)
{
    return std::hypot(a.GetPosition(0) - b.GetPosition(0), a.GetPosition(2) - b.GetPosition(2));
}

// An enemy turned away from a standing player turns, walks up to it and lands a hand beat,
// frame by frame in the gameplay frame's order (the player's key before the enemy's).
TEST(MeleeScenario, EnemyApproachesAStandingPlayerAndHitsIt)
{
    ScriptedRandom random({0});  // every plan a hand beat
    OneBoneModel model;
    TestPlayer player(&model.model, 2);
    TestEnemy enemy(&model.model, 3);
    StateTable playerStates, enemyStates;
    playerStates.AddWalk(player.GetBody());
    playerStates.AddOneShot(player.GetBody(), Action::FirstHit);
    enemyStates.AddWalk(enemy.GetBody());
    // Hand beats of three 50 ms steps: the blow falls as step 2 begins.
    for (ActionId beat : {Action::LeftHand, Action::RightHand}) {
        enemyStates.AddOneShot(enemy.GetBody(), beat);
        ActionState* state = enemy.GetBody().FindState(beat);
        // The single step is fetched before the slots are reallocated, then put in all three, so
        // the three steps share one object and its timing.
        ActionStep* step = state->GetStep(0);
        state->AllocSteps(3);
        for (int i = 0; i < 3; ++i)
            state->SetStep(i, step);
    }
    for (Entity* fighter : std::initializer_list<Entity*>{&player, &enemy}) {
        fighter->SetCell(0);
        fighter->SetArea(0);
    }
    player.SetPosition(0, 0, 0);
    enemy.SetPosition(100, 0, 250);
    // Facing +x from (100, 0, 250), the enemy has the player at the origin behind it and on its -z
    // side, which is its left. It must turn before it can walk up.
    FaceAlong(enemy, 1, 0, 0);
    enemy.AddTarget(&player);
    player.AddTarget(&enemy);

    WatchedMeleeBrain brain;
    CommandedFighterController controller;
    controller.SetCommandSource(&brain);
    controller.SetCommandDriven(1);

    MotionController motion;
    const float start = HorizontalDistance(enemy, player);
    int frames = 0;
    // Stops at the first loss of hit points, so the checks see the moment of the blow. The cap of
    // 600 frames at 15 ms, 9 seconds of play, keeps a fight without a hit from looping forever.
    for (; frames < 600 && player.GetHitPoints() == 128; ++frames) {
        for (Entity* object : std::initializer_list<Entity*>{&player, &enemy}) {
            object->Attack();
            object->TakeHit();
            if (object == &enemy) {
                controller.Think(object);
                controller.Apply(object);
            }
            object->AdvanceClocks(15);
            motion.StepSequence(object);
            motion.ApplyMotion(object);
        }
    }

    EXPECT_EQ(player.GetHitPoints(), 124) << "one hand beat after " << frames << " frames";
    EXPECT_EQ(player.GetBody().GetAction(), Action::FirstHit);
    EXPECT_EQ(enemy.GetTarget(), &player);
    EXPECT_LE(HorizontalDistance(enemy, player), 50.0f);
    // The start distance is hypot(100, 250), about 269, so ending within 50 proves that the enemy
    // really walked.
    EXPECT_GT(start, 250.0f);
    EXPECT_TRUE(brain.given.count(Command::TurnLeft)) << "the player lay to the enemy's left";
    EXPECT_TRUE(brain.given.count(Command::Forward));
    EXPECT_TRUE(brain.given.count(Command::Punch));
    EXPECT_EQ(enemy.GetHitPoints(), 30) << "the standing player struck nothing";
}

}  // namespace
