#include "app/vecmath/VectorMath.h"
#include "scene/Actor.h"

bool Actor::IsWalkingOrStanding() const
{
    return body.GetAction() == Action::Walk ||
           (body.GetAction() == Action::None && body.GetPreviousAction() != Action::Climb);
}

void Actor::FaceLevelled(const float* direction)
{
    const float forward[3] = {direction[0], 0.0f, direction[2]};
    float left[3], up[3];
    BasisFromDirection(forward, left, up);
    body.SetAxes(forward, left, up);
}

void Actor::Fall(float drop)
{
    if (!IsWalkingOrStanding())
        return;
    const float height = body.GetHeight();
    if (!IsAtClimbTop()) {
        if (drop > 2.0f * height)
            body.SetAction(Action::Fall);
        else if (height / 4.0f < drop)
            body.SetAction(Action::Jump);
    }
    const ActionId action = body.GetAction();
    if (action == Action::Fall || action == Action::Jump) {
        // A slow drift off the ledge along the last walking direction.
        move.SetSpeed(action == Action::Fall ? 0.01f : 0.1f);
        move.SetAcceleration(0.0f);
        move.SetTime(0.0f);
        move.SetEndTime(500.0f);
        move.SetMode(2);
    }
    if (action == Action::Fall) {
        vertical.SetSpeed(0.0f);
        vertical.SetAcceleration(-0.005f);
    } else if (action == Action::Jump) {
        vertical.SetSpeed(0.3f);
        vertical.SetAcceleration(-0.005f);
    } else {
        // A small step down: the strong pull settles the fighter onto the floor.
        vertical.SetSpeed(0.0f);
        vertical.SetAcceleration(-0.1f);
    }
    vertical.SetTime(0.0f);
    vertical.SetDirection(0.0f, 1.0f, 0.0f);
    vertical.SetMode(0);
}

void Actor::Land()
{
    LandWith(nullptr);
}

void Actor::LandWith(void (*restoreSpin)(Actor&))
{
    const bool fatalFall = vertical.GetSpeed() < -1.8f;
    if (fatalFall)
        hitPoints = -1;
    const ActionId action = body.GetAction();
    if (action == Action::Jump || action == Action::JumpKick || action == Action::UniqueSkill) {
        move.Stop();
        turn.Stop();
        if (restoreSpin && action == Action::UniqueSkill)
            restoreSpin(*this);
        body.SetAction(Action::Land);
        if (hitPoints <= 0) {
            Die();
            body.SetAction(Action::LandAndDie);
        }
    } else if (action == Action::KnockedDown || action == Action::Fall) {
        move.Stop();
        turn.Stop();
        body.SetAction(Action::GetUp);
        if (hitPoints <= 0) {
            Die();
            body.SetAction(Action::LieDead);
        }
    } else if (fatalFall && !dead) {
        // A fatal fall kills whatever else the fighter was doing (walking where no area turned
        // its drop into a fall, say). Standing on a floor lands it in every frame: a fighter
        // whose hit points the blows took stays alive there until a blow knocks it down.
        move.Stop();
        turn.Stop();
        Die();
        body.SetAction(Action::LieDead);
    }
    vertical.Stop();
}

void Actor::BeginClimb(const float* wallNormal)
{
    if (!IsWalkingOrStanding())
        return;
    const float forward[3] = {-wallNormal[0], -wallNormal[1], -wallNormal[2]};
    float left[3], up[3];
    BasisFromDirection(forward, left, up);
    body.SetAxes(forward, left, up);
    StopMoving();
    body.SetAction(Action::Climb);
}

void Actor::ReachClimbTop(const float* normal)
{
    const bool climbingUp = body.GetAction() == Action::None && body.GetPreviousAction() == Action::Climb &&
                            vertical.GetDirection(1) > 0.0f;
    if (climbingUp) {
        StandOffTheLadder();
    } else {
        const float facing[3] = {-normal[0], 0.0f, -normal[2]};
        FaceLevelled(facing);
    }
    atClimbTop = 1;
}

void Actor::ReachClimbBottom()
{
    const bool climbingDown = body.GetAction() == Action::None && body.GetPreviousAction() == Action::Climb &&
                              vertical.GetDirection(1) < 0.0f;
    if (climbingDown)
        StandOffTheLadder();
}

// Off its ladder the climber stands where it is, levelled; the area below then drops it onto
// the floor underneath.
void Actor::LeaveLadder()
{
    StandOffTheLadder();
}

void Actor::StandOffTheLadder()
{
    const float forward[3] = {body.GetForward(0), 0.0f, body.GetForward(2)};
    FaceLevelled(forward);
    StopMoving();
    body.SetAction(Action::Walk);
}
