/*
 * Covers both ends of a hit. FighterStrike turns the attacker's action and step into a strike,
 * StrikeTargets leaves damage and a direction on the victims, and a victim's ApplyHitRules later
 * turns them into a reaction and lost hit points.
 */
#include "app/vecmath/VectorMath.h"
#include "scene/Actor.h"

void Actor::StrikeTargets(const Strike& strike)
{
    // Within half the body's width the angle does not matter. For a width of 60, a victim 25 away
    // is hit even from behind, while one 50 away must be inside the strike's range and angles.
    const float reachAnywhere = body.GetWidth() / 2.0f;
    for (auto entry = TargetsBegin(); entry != TargetsEnd(); ++entry) {
        Entity* victim = *entry;
        const float p[3] = {GetPosition(0), GetPosition(1), GetPosition(2)};
        const float q[3] = {victim->GetPosition(0), victim->GetPosition(1), victim->GetPosition(2)};
        // The angle is measured on the ground plane, while the distance includes height.
        float facing[3] = {GetForward(0), 0.0f, GetForward(2)};
        float toVictim[3] = {q[0] - p[0], 0.0f, q[2] - p[2]};
        const float dist = Distance(p, q);
        const float angle = AngleBetween(facing, toVictim);  // normalises both
        const bool hit = dist <= reachAnywhere ||
                         (dist <= strike.range && strike.lowAngle <= angle && angle <= strike.highAngle);
        // Only fighters take damage; any other entity in the list is passed over.
        Actor* fighter = dynamic_cast<Actor*>(victim);
        if (!hit || !fighter)
            continue;
        // Replaces damage still pending, so the last strike before the victim's rules run decides.
        fighter->SetPendingDamage(strike.damage);
        const float sign = strike.throwsBackwards ? -1.0f : 1.0f;
        fighter->GetMoveMotion()->SetDirection(sign * facing[0], sign * facing[1], sign * facing[2]);
    }
}

namespace {

bool IsOneOf(ActionId action, std::initializer_list<ActionId> set)
{
    for (ActionId id : set)
        if (action == id)
            return true;
    return false;
}

void ThrowUp(Motion& vertical, float speed)
{
    vertical.SetSpeed(speed);
    vertical.SetAcceleration(-0.005f);
    vertical.SetTime(0.0f);
    vertical.SetDirection(0.0f, 1.0f, 0.0f);
    vertical.SetMode(0);
}

void ThrowBack(Motion& move, Motion& vertical, float moveSpeed)
{
    // Constant speed along the ground; the upward throw is the same for both callers.
    move.SetSpeed(moveSpeed);
    move.SetAcceleration(0.0f);
    move.SetTime(0.0f);
    move.SetMode(0);  // along the direction the attacker gave
    ThrowUp(vertical, 1.0f);
}

}  // namespace

// Returns true if the hit was taken. Either way the pending damage ends at -1, so one strike is
// not applied twice.
bool Actor::ApplyHitRules()
{
    const ActionId action = body.GetAction();
    // Negative damages other than "none" come from no attack; they are lost like "none".
    if (pendingDamage < 0 || (action >= Action::KnockedDown && action <= Action::GetUp)) {
        pendingDamage = -1;
        return false;
    }
    const bool climbing = action == Action::Climb || body.GetPreviousAction() == Action::Climb;
    // Forces the heaviest band, so the fighter is knocked down however weak the blow. The raised
    // value is also what is subtracted: a climber with 20 hit points struck for 3 is left with 4.
    if (hitPoints <= 0 || climbing)
        pendingDamage = 16;
    move.Stop();
    vertical.Stop();
    turn.Stop();

    const std::int32_t damage = pendingDamage;
    // Bands are 0 to 7, 8 to 15, and 16 up. Damage of 5 to a fighter in action 0 gives the first
    // hit; repeated during each reaction it gives the second, the third, then a knock-down.
    if (damage <= 7) {
        if (IsOneOf(action, {-1, 0, 1, 2, 3})) {
            body.SetAction(Action::FirstHit);
        } else if (action == Action::FirstHit) {
            body.SetAction(Action::SecondHit);
        } else if (action == Action::SecondHit) {
            body.SetAction(Action::ThirdHit);
        } else {
            ThrowUp(vertical, 0.6f);
            body.SetAction(Action::KnockedDown);
        }
    } else if (damage <= 15) {
        if (IsOneOf(action, {-1, 0, 1, 2, 3, 10, 11})) {
            body.SetAction(Action::ThirdHit);
        } else {
            ThrowBack(move, vertical, 0.3f);
            body.SetAction(Action::KnockedDown);
        }
    } else {
        // The slower throw applies to these actions and to one just following a climb.
        const bool light = IsOneOf(action, {-1, 0, 7}) || body.GetPreviousAction() == Action::Climb;
        ThrowBack(move, vertical, light ? 0.3f : 0.5f);
        body.SetAction(Action::KnockedDown);
    }
    hitPoints -= damage;
    pendingDamage = -1;
    return true;
}

// Hands and kick strike only at step index 2, the jump kick at whatever step it is in.
std::optional<Actor::Strike> Actor::FighterStrike(bool kickBehind) const
{
    const ActionId action = body.GetAction();
    const std::int32_t step = body.GetStepIndex();
    if ((action == Action::LeftHand || action == Action::RightHand) && step == 2)
        return Strike{handRange, 0.0f, 30.0f, handDamage, false};
    if (action == Action::Kick && step == 2) {
        // A victim behind is thrown along the backward axis, which is away from the attacker.
        if (kickBehind)
            return Strike{kickRange, 150.0f, 180.0f, kickDamage, true};
        return Strike{kickRange, 0.0f, 30.0f, kickDamage, false};
    }
    if (action == Action::JumpKick)
        return Strike{jumpKickRange, 0.0f, 30.0f, jumpKickDamage, false};
    return std::nullopt;
}
