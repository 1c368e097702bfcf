#pragma once

#include <cstdint>
#include <optional>

#include "scene/SceneObject.h"

// A fighting scene object: hit points, lives, attack ranges and damages, a spawn placement,
// and the physical reactions to falls, landings and ladders that the collision code calls.
class Actor : public SceneObject {
public:
    ~Actor() override = default;

    void Fall(float drop) override;
    void Land() override;
    void BeginClimb(const float* wallNormal) override;
    void ReachClimbTop(const float* normal) override;
    void ReachClimbBottom() override;
    void LeaveLadder() override;

    // Stores where the next revival places the fighter; moves nothing.
    void SetSpawn(float x, float y, float z, float forwardX, float forwardY, float forwardZ, float leftX,
                  float leftY, float leftZ, float upX, float upY, float upZ, std::int32_t cell,
                  std::int32_t area);
    void SetPendingDamage(std::int32_t damage) { pendingDamage = damage; }
    std::int32_t GetPendingDamage() const { return pendingDamage; }
    std::int32_t GetHitPoints() const { return hitPoints; }
    float GetHandRange() const { return handRange; }
    float GetKickRange() const { return kickRange; }
    float GetJumpKickRange() const { return jumpKickRange; }
    // 0: the right hand beats next, 1: the left.
    std::int32_t GetNextHand() const { return nextHand; }
    void SetNextHand(std::int32_t hand) { nextHand = hand; }

protected:
    Actor() : SceneObject(nullptr, Kind::None) {}

    // One attack of the frame: which targets it reaches and what they take.
    struct Strike {
        float range;
        float lowAngle, highAngle;  // degrees, inclusive
        std::int32_t damage;
        bool throwsBackwards;  // the target is carried along the attacker's backward axis
    };
    // The hand beat, kick or jump kick of the present action and step; none while a step is
    // in its reach phase. The player's kick strikes behind it.
    std::optional<Strike> FighterStrike(bool kickBehind) const;
    // Gives every target in reach the strike's damage and knock-back direction.
    void StrikeTargets(const Strike& strike);
    // The hit rules the player and the enemies share.
    bool ApplyHitRules();
    // Marks the fighter dead, takes a life and starts the death blink.
    void DieAndBlink();
    // Revives the fighter at its spawn; the player blinks while it comes back, others show at once.
    void Revive(std::int32_t newHitPoints, bool blinkWhileReviving);
    // The landing rules; `restoreSpin` (may be null) gives back the axes of an air spin.
    void LandWith(void (*restoreSpin)(Actor&));
    // Sets the fighter's class numbers and places its body at the start position.
    void SetUp(Model* from, EntityKind newKind, std::int32_t newHitPoints, std::int32_t newLives);

    std::int32_t nextHand = 0;
    float handRange = 0.0f;
    std::int32_t handDamage = 0;
    float kickRange = 0.0f;
    std::int32_t kickDamage = 0;
    float jumpKickRange = 0.0f;
    std::int32_t jumpKickDamage = 0;

private:
    bool IsWalkingOrStanding() const;
    void FaceLevelled(const float* direction);
    // Ends a climb: levelled along the way the climber faced, still, walking.
    void StandOffTheLadder();

    float spawnPosition[3] = {0.0f, 0.0f, 0.0f};
    float spawnForward[3] = {0.0f, 0.0f, 1.0f};
    float spawnLeft[3] = {-1.0f, 0.0f, 0.0f};
    float spawnUp[3] = {0.0f, 1.0f, 0.0f};
    std::int32_t spawnCell = 0;
    std::int32_t spawnArea = 0;
};
