#include "scene/MeleeBrain.h"

#include <iterator>

#include "app/vecmath/VectorMath.h"
#include "scene/Actor.h"
#include "scene/BrainMath.h"

namespace {

constexpr std::int32_t HandPlan = 5;
constexpr std::int32_t KickPlan = 6;
constexpr std::int32_t JumpKickPlan = 8;
constexpr float NearDistance = 180.0f;
constexpr float FacingDegrees = 15.0f;

void ReadPosition(Entity& entity, float* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = entity.GetPosition(i);
}

float DistanceToTarget(Entity& entity)
{
    float own[3], other[3];
    ReadPosition(entity, own);
    ReadPosition(*entity.GetTarget(), other);
    return Distance(own, other);
}

// Only a free fighter acts on a walk or a turn.
bool IsFree(EntityBody& body)
{
    return body.GetAction() == Action::None;
}

}  // namespace

std::int32_t MeleeBrain::Decide(Entity* entity)
{
    auto* actor = dynamic_cast<Actor*>(entity);
    // The cast also yields null for a null entity, so one test covers both.
    if (!actor || actor->GetHitPoints() <= 0)
        return Command::None;
    Entity* target = entity->GetTarget();
    if (!target)
        target = PickRandomTarget(entity);
    if (!target)
        return Command::None;
    // Distance counts only within one area; across areas the route decides, however close the
    // target is.
    if (target->GetArea() != entity->GetArea())
        return Navigate(entity, entity->GetCell(), target->GetArea(), entity->GetArea());
    if (!IsTargetNear(entity))
        return Approach(entity);
    if (!CanMelee(entity))
        return Command::None;
    return Melee(entity);
}

Entity* MeleeBrain::PickRandomTarget(Entity* entity)
{
    const std::int32_t count = entity->GetTargetCount();
    // An empty list has to leave here, since there would be no element to pick and dereference.
    if (count == 0)
        return nullptr;
    auto chosen = std::next(entity->TargetsBegin(), RandomInRange(0, count - 1));
    // Storing the choice keeps the fighter on the same target in later calls, and Melee and
    // Approach read it from there.
    entity->SetTarget(*chosen);
    return *chosen;
}

bool MeleeBrain::IsTargetNear(Entity* entity)
{
    return entity->GetTarget() && DistanceToTarget(*entity) <= NearDistance;
}

std::int32_t MeleeBrain::Melee(Entity* entity)
{
    auto* fighter = dynamic_cast<Actor*>(entity);
    if (!fighter || !entity->GetTarget())
        return Command::None;
    Actor& actor = *fighter;
    const float distance = DistanceToTarget(*entity);
    // A busy fighter does not start a plan.
    if (mode == 0 && entity->GetBody().GetAction() == Action::None) {
        const std::int32_t r = RandomInRange(0, 9);
        // A draw of 0 to 3 gives the hand plan, 4 to 7 the kick and 8 or 9 the jump kick.
        mode = r <= 3 ? HandPlan : (r <= 7 ? KickPlan : JumpKickPlan);
    }
    if (mode == HandPlan || mode == KickPlan) {
        const float range = mode == HandPlan ? actor.GetHandRange() : actor.GetKickRange();
        if (phase == 0) {
            // Within reach but not facing the target, a blow would miss it for ever: turn first.
            if (distance > range || !IsFacingTarget(entity))
                return Approach(entity);
            phase = 1;
            return mode == HandPlan ? Command::Punch : Command::Kick;
        }
        // The call after the blow only clears the plan and commands nothing, so a new plan is
        // drawn on a later call at the earliest.
        if (phase == 1) {
            mode = 0;
            phase = 0;
        }
        return Command::None;
    }
    if (mode == JumpKickPlan) {
        const float range = actor.GetJumpKickRange();
        switch (phase) {
        case 0:
            // With a range of 40 the fighter approaches beyond 100, backs off below 80 and jumps
            // from 80 to 100.
            if (distance > 2.5f * range) {
                runUps.Forget(*entity);
                return Approach(entity);
            }
            // A run-up, unless the enemy has stopped gaining ground while free to step back (a
            // wall behind it): then it jumps from where it stands rather than backing into the
            // wall for ever.
            if (distance < 2.0f * range && !runUps.IsHeld(*entity, distance, IsFree(entity->GetBody())))
                return Command::Back;
            runUps.Clear();  // the shared plan's run-up is over, for every enemy
            phase = 1;
            return Command::JumpForward;
        // The kick is commanded one call after the jump, and the call after that ends the plan.
        case 1:
            phase = 2;
            return Command::AirKick;
        case 2:
            mode = 0;
            phase = 0;
            return Command::None;
        default:
            return Command::None;
        }
    }
    return Command::None;
}

std::int32_t MeleeBrain::Approach(Entity* entity)
{
    if (!entity->GetTarget())
        return Command::None;
    Entity& target = *entity->GetTarget();
    float own[3], other[3];
    ReadPosition(*entity, own);
    ReadPosition(target, other);
    if (entity->IsAtClimbTop())
        return own[1] > other[1] ? Command::Back : Command::Forward;
    // On the horizontal plane, as the blow judges facing: a target above or below straight ahead
    // (in mid-jump, on a step) is walked to, not turned from. One straight above or below lies
    // ahead of no heading: the ladder or a turn decides.
    float toTarget[3] = {other[0] - own[0], 0.0f, other[2] - own[2]};
    float cross[3] = {0.0f, 0.0f, 0.0f};
    const bool straightAboveOrBelow = toTarget[0] == 0.0f && toTarget[2] == 0.0f;
    if (!straightAboveOrBelow && IsFacingTowards(entity, toTarget, cross))
        return Command::Forward;
    if (IsClimbing(entity->GetBody()))
        return own[1] < other[1] ? Command::Forward : Command::Back;
    return cross[1] > 0.0f ? Command::TurnLeft : Command::TurnRight;
}

bool MeleeBrain::IsFacingTarget(Entity* entity)
{
    float own[3], other[3];
    ReadPosition(*entity, own);
    ReadPosition(*entity->GetTarget(), other);
    // On the horizontal plane, as the blow judges it: a target in reach above or below (in
    // mid-jump) is struck, not turned from.
    float toTarget[3] = {other[0] - own[0], 0.0f, other[2] - own[2]};
    return IsFacingTowards(entity, toTarget, nullptr);
}

bool MeleeBrain::IsFacingTowards(Entity* entity, float* direction, float* outCross)
{
    if (!IsFacing(entity, direction, outCross))
        return false;
    float forward[3] = {entity->GetForward(0), entity->GetForward(1), entity->GetForward(2)};
    // IsFacing also accepts an angle of 180; this second test rejects it, so a target straight
    // behind is not taken as faced.
    return AngleBetween(forward, direction) < 180.0f;
}

bool MeleeBrain::IsFacing(Entity* entity, float* direction, float* outCross)
{
    float forward[3] = {entity->GetForward(0), entity->GetForward(1), entity->GetForward(2)};
    const float angle = AngleBetween(forward, direction);
    // The cross product is written only when this returns false, so callers set theirs to zero
    // beforehand.
    if (angle <= FacingDegrees || angle >= 180.0f)
        return true;
    if (outCross)
        CrossNormalized(forward, direction, outCross);
    return false;
}

std::int32_t MeleeBrain::SteerAlong(Entity* entity, const float* way, std::int32_t commandWhenFacing)
{
    float direction[3] = {way[0], way[1], way[2]};
    float cross[3] = {0.0f, 0.0f, 0.0f};
    // Uses IsFacing alone, so a way straight behind gives the facing command too, unlike in
    // Approach.
    if (IsFacing(entity, direction, cross))
        return commandWhenFacing;
    return cross[1] > 0.0f ? Command::TurnLeft : Command::TurnRight;
}
