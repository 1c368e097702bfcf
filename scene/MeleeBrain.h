#pragma once

#include "scene/IdleBrain.h"
#include "scene/RunUpTracker.h"

// Drives the enemy fighters: picks a target, finds the way to its area, walks up to it and
// plays random attack plans. One brain serves all enemies, and its plan in progress is shared:
// every decision, for whichever enemy, advances it.
class MeleeBrain : public IdleBrain {
public:
    std::int32_t Decide(Entity* entity) override;
    ~MeleeBrain() override = default;

    // A random entry of the entity's target list becomes its target; null when the list is empty.
    Entity* PickRandomTarget(Entity* entity);
    // The target stands within 180 units.
    bool IsTargetNear(Entity* entity);
    bool CanMelee(Entity* entity)
    {
        (void)entity;
        return true;
    }
    // Starts or goes on with the attack plan.
    std::int32_t Melee(Entity* entity);
    // Turns towards the target and walks or climbs up to it.
    std::int32_t Approach(Entity* entity);
    // Steers across the map towards the target's area.
    std::int32_t Navigate(Entity* entity, std::int32_t cell, std::int32_t targetArea, std::int32_t ownArea);
    // The entity faces direction (within 15 degrees, or exactly opposite). Normalises direction
    // in place; when not facing, outCross (may be null) gets the normalised forward x direction.
    bool IsFacing(Entity* entity, float* direction, float* outCross);

    std::int32_t GetMode() const { return mode; }
    std::int32_t GetPhase() const { return phase; }

private:
    bool IsFacingTarget(Entity* entity);
    // Facing, but not straight away: with its target right behind it, an enemy that walked on
    // would walk away from it for ever.
    bool IsFacingTowards(Entity* entity, float* direction, float* outCross);
    // Facing w: the command given; otherwise the turn towards it.
    std::int32_t SteerAlong(Entity* entity, const float* way, std::int32_t commandWhenFacing);

    std::int32_t mode = 0;  // 0 none, 5 hand beat, 6 kick, 8 jump kick
    std::int32_t phase = 0;
    RunUpTracker runUps;
};
