/*
 * Gives the player its ranges and damages, turns the current action into a strike and puts the
 * saved axes back on landing.
 */
#include "scene/PlayerActor.h"

PlayerActor::PlayerActor(Model* model, EntityKind kind)
{
    SetUp(model, kind, 128, 3);
    handRange = 50.0f;
    handDamage = 4;
    kickRange = 60.0f;
    kickDamage = 8;
    jumpKickRange = 60.0f;
    jumpKickDamage = 16;
}

void PlayerActor::Attack()
{
    // While the reach timer runs, the pose of the blow is not reached yet, so nothing is struck.
    if (body.GetReachTimer()->IsRunning())
        return;
    if (body.GetAction() == Action::UniqueSkill)
        StrikeTargets(Strike{skillRange, 0.0f, 360.0f, skillDamage, false});
    else if (auto strike = FighterStrike(true))
        StrikeTargets(*strike);
}

void PlayerActor::Land()
{
    // The cast relies on LandWith passing this same actor to the callback.
    LandWith([](Actor& self) { static_cast<PlayerActor&>(self).RestoreAxes(); });
}

void PlayerActor::SaveAxes()
{
    for (int i = 0; i < 3; ++i) {
        savedForward[i] = GetForward(i);
        savedLeft[i] = GetLeft(i);
        savedUp[i] = GetUp(i);
    }
}

void PlayerActor::RestoreAxes()
{
    SetAxes(savedForward, savedLeft, savedUp);
}
