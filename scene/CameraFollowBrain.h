#pragma once

#include "scene/BrainBase.h"

// Keeps the camera body at a fixed offset above, behind and beside the entity it follows, and
// the camera aimed at that entity while it flies there.
class CameraFollowBrain final : public BrainBase {
public:
    std::int32_t Decide(Entity* entity) override;
    ~CameraFollowBrain() override = default;

    // The point the camera body rests at: the target's position + (-300, 300, 300).
    void AimFromTarget(Entity* target, float* aim);
    // Sets the body flying towards aim and the camera looking at targetPosition; command 6,
    // or 0 once the body is near aim.
    std::int32_t MoveToward(Entity* entity, const float* aim, const float* targetPosition);
    // The entity is within 30 units of point on every axis; outDirection (may be null) gets
    // point - the entity's position.
    bool IsNearPoint(Entity* entity, const float* point, float* outDirection);
};
