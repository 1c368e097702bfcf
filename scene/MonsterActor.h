#pragma once

#include "scene/Actor.h"

// The monster of the ending: it never attacks and never takes a hit.
class MonsterActor : public Actor {
public:
    MonsterActor(Model* model, EntityKind kind) { SetUp(model, kind, 256, 1); }
    ~MonsterActor() override = default;

    void Die() override { DieAndBlink(); }
    void Respawn() override
    {
        lives = 1;
        Revive(64, false);
    }
};
