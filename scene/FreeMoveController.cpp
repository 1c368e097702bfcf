/*
 * Turns flags into moves, turns and re-aim requests for a body that moves along its own axes. The
 * flags may be raised by MapCommand from a brain's command, and Apply then carries out the first
 * match in a fixed order. Moves and turns start only on an idle record, so a step in progress is
 * not cut short.
 */
#include "scene/FreeMoveController.h"

#include "scene/CameraCalls.h"
#include "scene/ControlMotions.h"
#include "scene/Entity.h"

namespace {

bool IsIdle(const Motion& record)
{
    return record.GetMode() == -1;
}

bool RestartIdleMove(Entity& entity)
{
    Motion& move = *entity.GetMoveMotion();
    if (!IsIdle(move))
        return false;
    ControlMotion::RestartStep(move, 2);
    return true;
}

bool RestartIdleTurn(Entity& entity)
{
    Motion& turn = *entity.GetTurnMotion();
    if (!IsIdle(turn))
        return false;
    ControlMotion::RestartStep(turn, 3);
    return true;
}

}  // namespace

bool FreeMoveController::Apply(Entity* entity)
{
    // The modifier K does not block moving: the move and turn actions read it themselves.
    if (Has(CameraFlag::Forward))
        return MoveForward(entity);
    if (Has(CameraFlag::Back))
        return MoveBack(entity);
    if (Has(CameraFlag::Left))
        return TurnLeft(entity);
    if (Has(CameraFlag::Right))
        return TurnRight(entity);
    // The pair must be tested before its single flags, or Modifier alone would catch it and the
    // re-aim would be lost.
    if (Has(CameraFlag::Modifier) && Has(CameraFlag::Reaim))
        return Jump(entity);
    if (Has(CameraFlag::Modifier))
        return Punch(entity);
    if (Has(CameraFlag::Reaim))
        return Kick(entity);
    if (Has(CameraFlag::RestartTurn))
        return RestartTurn(entity);
    if (Has(CameraFlag::RestartBoth))
        return RestartBoth(entity);
    return false;
}

void FreeMoveController::MapCommand(std::int32_t command)
{
    // The commands take on other meanings here. Forward raises Reaim, which Apply answers with
    // Kick, a re-aim; Punch raises Modifier, which restarts the move; TurnLeft raises both and so
    // does both. Commands without a case raise nothing.
    switch (command) {
    case Command::Forward:
        Raise(CameraFlag::Reaim);
        break;
    case Command::Back:
        Raise(CameraFlag::RestartTurn);
        break;
    case Command::TurnRight:
    case Command::Punch:
        Raise(CameraFlag::Modifier);
        break;
    case Command::TurnLeft:
    case Command::Kick:
        Raise(CameraFlag::Modifier);
        Raise(CameraFlag::Reaim);
        break;
    case Command::JumpForward:
        Raise(CameraFlag::RestartBoth);
        break;
    default:
        break;
    }
}

// The axis is a pointer to a virtual getter, so the call still reaches an override. For example
// GetLeft with sign -1 moves to the right. A null entity or a running move answers false.
bool FreeMoveController::MoveAlong(Entity* entity, float (Entity::*axis)(std::int32_t), float sign)
{
    if (!entity || !IsIdle(*entity->GetMoveMotion()))
        return false;
    float direction[3];
    for (int i = 0; i < 3; ++i)
        direction[i] = sign * (entity->*axis)(i);
    ControlMotion::StartStepMove(*entity->GetMoveMotion(), ControlMotion::StepSpeed, direction);
    return true;
}

bool FreeMoveController::TurnAbout(Entity* entity, float speed)
{
    // The entity must not be null; TurnLeft and TurnRight check it before they call.
    Motion& turn = *entity->GetTurnMotion();
    if (IsIdle(turn)) {
        const float up[3] = {entity->GetUp(0), entity->GetUp(1), entity->GetUp(2)};
        ControlMotion::StartStepTurn(turn, speed, up);
    }
    return false;  // a turn does not count as done
}

bool FreeMoveController::MoveForward(Entity* entity)
{
    // Without the modifier, forward means along the up axis.
    return MoveAlong(entity, Has(CameraFlag::Modifier) ? &Entity::GetForward : &Entity::GetUp, 1.0f);
}

bool FreeMoveController::MoveBack(Entity* entity)
{
    return MoveAlong(entity, Has(CameraFlag::Modifier) ? &Entity::GetForward : &Entity::GetUp, -1.0f);
}

bool FreeMoveController::TurnLeft(Entity* entity)
{
    // A null entity skips the turn and falls to MoveAlong, which answers false for it.
    if (entity && Has(CameraFlag::Modifier))
        return TurnAbout(entity, ControlMotion::StepSpeed);
    return MoveAlong(entity, &Entity::GetLeft, 1.0f);
}

bool FreeMoveController::TurnRight(Entity* entity)
{
    if (entity && Has(CameraFlag::Modifier))
        return TurnAbout(entity, -ControlMotion::StepSpeed);
    return MoveAlong(entity, &Entity::GetLeft, -1.0f);
}

bool FreeMoveController::Jump(Entity* entity)
{
    if (!entity)
        return false;
    // The result is dropped on purpose: the re-aim is requested and true returned even when the
    // move was still running.
    RestartIdleMove(*entity);
    RequestCameraReaim(*entity);
    return true;
}

bool FreeMoveController::Punch(Entity* entity)
{
    return entity && RestartIdleMove(*entity);
}

bool FreeMoveController::Kick(Entity* entity)
{
    if (!entity)
        return false;
    RequestCameraReaim(*entity);
    return true;
}

bool FreeMoveController::RestartTurn(Entity* entity)
{
    return entity && RestartIdleTurn(*entity);
}

bool FreeMoveController::RestartBoth(Entity* entity)
{
    if (!entity)
        return false;
    // Both results are stored before they are combined; calling them inside the || would skip the
    // move whenever the turn restarted.
    const bool turned = RestartIdleTurn(*entity);
    const bool moved = RestartIdleMove(*entity);
    return turned || moved;
}
