#pragma once

#include "scene/Actor.h"

// The player's fighter: the enemies' attacks and its own kick behind it, the unique skill
// (an air spin striking all round), and lives kept across revivals.
class PlayerActor : public Actor {
public:
    PlayerActor(Model* model, EntityKind kind);
    ~PlayerActor() override = default;

    void Attack() override;
    bool TakeHit() override { return ApplyHitRules(); }
    void Die() override { DieAndBlink(); }
    void Respawn() override { Revive(128, true); }
    void Land() override;

    // Keep and give back the axes that the air spin turns.
    void SaveAxes();
    void RestoreAxes();

private:
    float skillRange = 90.0f;
    std::int32_t skillDamage = 15;
    float savedForward[3] = {0.0f, 0.0f, 0.0f};
    float savedLeft[3] = {0.0f, 0.0f, 0.0f};
    float savedUp[3] = {0.0f, 0.0f, 0.0f};
};
