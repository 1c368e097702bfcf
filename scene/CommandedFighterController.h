#pragma once

#include "scene/ActorController.h"

// The enemy fighters, driven by a brain's commands; one controller serves them all in turn.
// The same actions as the player's, without the air spin.
class CommandedFighterController final : public ActorController {
public:
    ~CommandedFighterController() override = default;

    void MapCommand(std::int32_t command) override;
    bool MoveForward(Entity* entity) override;
    bool MoveBack(Entity* entity) override;
    bool TurnLeft(Entity* entity) override;
    bool TurnRight(Entity* entity) override;
    bool Punch(Entity* entity) override;
    bool Kick(Entity* entity) override;
    bool Jump(Entity* entity) override;
};
