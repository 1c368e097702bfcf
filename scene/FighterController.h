#pragma once

#include "scene/ActorController.h"

// The player's fighter, always driven by its keys; a punch while jumping is the air spin.
class FighterController final : public ActorController {
public:
    ~FighterController() override = default;

    void MapCommand(std::int32_t command) override { (void)command; }
    bool MoveForward(Entity* entity) override;
    bool MoveBack(Entity* entity) override;
    bool TurnLeft(Entity* entity) override;
    bool TurnRight(Entity* entity) override;
    bool Punch(Entity* entity) override;
    bool Kick(Entity* entity) override;
    bool Jump(Entity* entity) override;
};
