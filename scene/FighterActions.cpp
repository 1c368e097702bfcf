/*
 * Starts a fighter's actions by checking the body's current and previous action, filling the
 * motion records and then setting the new action. A refused call returns false before it changes a
 * record or the action. Since most actions need the body to be free, setting an action also blocks
 * the next one until the body returns to None; Jump is the exception that a punch or kick may
 * follow.
 */
#include "scene/FighterActions.h"

#include "scene/Actor.h"
#include "scene/ControlMotions.h"
#include "scene/PlayerActor.h"

namespace {

bool IsFree(EntityBody& body)
{
    return body.GetAction() == Action::None;
}

// Together with a free body this means the fighter is holding still on a ladder, where the next
// step must climb instead of walk.
bool WasClimbing(EntityBody& body)
{
    return body.GetPreviousAction() == Action::Climb;
}

void ReadForward(EntityBody& body, float sign, float* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = sign * body.GetForward(i);
}

void ReadUp(EntityBody& body, float sign, float* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = sign * body.GetUp(i);
}

// Climbing runs on the vertical record along the body's up axis, walking on the move record along
// its forward axis; a sign of -1 reverses either. The caller has already checked that the body is
// free.
bool WalkOrClimb(Entity& fighter, bool climb, float sign)
{
    EntityBody& body = fighter.GetBody();
    float direction[3];
    if (climb) {
        ReadUp(body, sign, direction);
        ControlMotion::StartStepMove(*fighter.GetVerticalMotion(), ControlMotion::StepSpeed, direction);
        body.SetAction(Action::Climb);
    } else {
        ReadForward(body, sign, direction);
        ControlMotion::StartStepMove(*fighter.GetMoveMotion(), ControlMotion::StepSpeed, direction);
        body.SetAction(Action::Walk);
    }
    return true;
}

// An endless spin about the vertical axis while the player is in the air; the landing stops
// it and gives the saved axes back.
bool StartAirSpin(Entity& fighter)
{
    auto* player = dynamic_cast<PlayerActor*>(&fighter);
    if (!player)
        return false;  // only the player can restore its axes on landing
    Motion& turn = *fighter.GetTurnMotion();
    // Mode -1 marks an idle record. A turn that is already running keeps its own speed and axis.
    if (turn.GetMode() == -1) {
        turn.SetSpeed(2.2f);
        turn.SetAcceleration(0.0f);
        turn.SetTime(0.0f);
        turn.SetCentre(0.0f, 0.0f, 0.0f);
        turn.SetAxis(0.0f, 1.0f, 0.0f);
        turn.SetMode(1);
    }
    player->SaveAxes();
    // Leaving Jump here means a second punch in the same jump is refused, so the saved axes are
    // not overwritten in mid-spin.
    fighter.GetBody().SetAction(Action::UniqueSkill);
    return true;
}

}  // namespace

namespace FighterActions {

bool MoveForward(Entity& fighter)
{
    EntityBody& body = fighter.GetBody();
    if (!IsFree(body))
        return false;
    return WalkOrClimb(fighter, WasClimbing(body), 1.0f);
}

bool MoveBack(Entity& fighter)
{
    EntityBody& body = fighter.GetBody();
    if (!IsFree(body))
        return false;
    // At the top the previous action need not be Climb, so the flag is tested as well; without it
    // a step back would walk instead of climbing down.
    return WalkOrClimb(fighter, WasClimbing(body) || fighter.IsAtClimbTop(), -1.0f);
}

bool Turn(Entity& fighter, float speed)
{
    EntityBody& body = fighter.GetBody();
    if (!IsFree(body) || WasClimbing(body))
        return false;
    fighter.StopMoving();
    Motion& turn = *fighter.GetTurnMotion();
    // With a turn still running the call starts no second one, yet it stops the movement, sets
    // Walk and answers true.
    if (turn.GetMode() == -1) {
        const float vertical[3] = {0.0f, 1.0f, 0.0f};
        ControlMotion::StartStepTurn(turn, speed, vertical);
    }
    body.SetAction(Action::Walk);
    return true;
}

bool Punch(Entity& fighter, bool airSpin)
{
    EntityBody& body = fighter.GetBody();
    if (WasClimbing(body))
        return false;
    // Tested before IsFree, which would refuse a jumping fighter.
    if (body.GetAction() == Action::Jump)
        return airSpin && StartAirSpin(fighter);
    auto* actor = dynamic_cast<Actor*>(&fighter);
    if (!IsFree(body) || !actor)
        return false;
    fighter.StopMoving();
    // Each beat stores the other hand for the next: 0 gives the right hand and stores 1, 1 gives
    // the left and stores 0.
    if (actor->GetNextHand() == 0) {
        body.SetAction(Action::RightHand);
        actor->SetNextHand(1);
    } else {
        body.SetAction(Action::LeftHand);
        actor->SetNextHand(0);
    }
    return true;
}

bool Kick(Entity& fighter)
{
    EntityBody& body = fighter.GetBody();
    if (WasClimbing(body))
        return false;
    if (body.GetAction() == Action::Jump) {
        body.SetAction(Action::JumpKick);
        return true;
    }
    if (!IsFree(body))
        return false;
    fighter.StopMoving();
    body.SetAction(Action::Kick);
    return true;
}

bool Jump(Entity& fighter, bool forward, bool back)
{
    EntityBody& body = fighter.GetBody();
    if (!IsFree(body) || WasClimbing(body))
        return false;
    if (forward || back) {
        float direction[3];
        // Forward wins when both flags are held. With neither flag the move record is left
        // untouched.
        ReadForward(body, forward ? 1.0f : -1.0f, direction);
        Motion& move = *fighter.GetMoveMotion();
        move.SetSpeed(ControlMotion::StepSpeed);
        move.SetAcceleration(0.0f);
        move.SetTime(0.0f);
        move.SetDirection(direction[0], direction[1], direction[2]);
        move.SetMode(0);
    }
    Motion& vertical = *fighter.GetVerticalMotion();
    vertical.SetSpeed(1.0f);
    // The negative acceleration works against the upward direction, so the rise slows down.
    vertical.SetAcceleration(-0.005f);
    vertical.SetTime(0.0f);
    vertical.SetDirection(0.0f, 1.0f, 0.0f);
    vertical.SetMode(0);
    body.SetAction(Action::Jump);
    return true;
}

}  // namespace FighterActions
