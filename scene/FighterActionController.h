#pragma once

#include "scene/ActorController.h"

// The seven actions of a fighter, shared by the player's and the enemies' controllers; only
// the player's punch while jumping is the air spin.
class FighterActionController : public ActorController {
public:
    explicit FighterActionController(bool airSpin) : airSpin(airSpin) {}
    ~FighterActionController() override = default;

    bool MoveForward(Entity* entity) override;
    bool MoveBack(Entity* entity) override;
    bool TurnLeft(Entity* entity) override;
    bool TurnRight(Entity* entity) override;
    bool Punch(Entity* entity) override;
    bool Kick(Entity* entity) override;
    bool Jump(Entity* entity) override;

private:
    bool airSpin;
};
