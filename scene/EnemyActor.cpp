/*
 * Gives an enemy fighter its strike ranges and damage, and handles its attack and return to life.
 */
#include "scene/EnemyActor.h"

EnemyActor::EnemyActor(Model* model, EntityKind kind)
{
    SetUp(model, kind, 30, 1);
    handRange = 50.0f;
    handDamage = 4;
    kickRange = 50.0f;
    kickDamage = 8;
    jumpKickRange = 60.0f;
    jumpKickDamage = 16;
}

void EnemyActor::Attack()
{
    // While the reach timer runs, repeated calls start no further strike.
    if (body.GetReachTimer()->IsRunning())
        return;
    if (auto strike = FighterStrike(false))
        StrikeTargets(*strike);
}

void EnemyActor::Respawn()
{
    lives = 1;
    // The same 30 that the constructor passes to SetUp.
    Revive(30, false);
}
