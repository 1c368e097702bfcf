#pragma once

#include "scene/Actor.h"

// An enemy fighter: hand beats, a kick in front and a jump kick; one life per revival.
class EnemyActor : public Actor {
public:
    EnemyActor(Model* model, EntityKind kind);
    ~EnemyActor() override = default;

    void Attack() override;
    bool TakeHit() override { return ApplyHitRules(); }
    void Die() override { DieAndBlink(); }
    void Respawn() override;
};
