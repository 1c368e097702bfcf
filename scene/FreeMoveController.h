#pragma once

#include "scene/ActorController.h"

// Moves the camera body along the camera's own axes, from the arrow keys with K and L or from
// the camera-follow brain, and asks for re-aims of the camera.
class FreeMoveController final : public ActorController {
public:
    ~FreeMoveController() override = default;

    bool Apply(Entity* entity) override;
    void MapCommand(std::int32_t command) override;
    // Moves along the up axis, or the forward axis with the modifier.
    bool MoveForward(Entity* entity) override;
    bool MoveBack(Entity* entity) override;
    // Moves along the side axis; with the modifier starts a turn (and answers false).
    bool TurnLeft(Entity* entity) override;
    bool TurnRight(Entity* entity) override;
    // Restarts an idle move record and asks for a re-aim.
    bool Jump(Entity* entity) override;
    // Restarts an idle move record.
    bool Punch(Entity* entity) override;
    // Asks for a re-aim.
    bool Kick(Entity* entity) override;

    bool RestartTurn(Entity* entity);
    bool RestartBoth(Entity* entity);

private:
    bool MoveAlong(Entity* entity, float (Entity::*axis)(std::int32_t), float sign);
    bool TurnAbout(Entity* entity, float speed);
};
