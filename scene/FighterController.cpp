/*
 * Hands each fighter action on to FighterActions once the entity is known not to be null,
 * answering false otherwise. The punch asks for the air spin outright, and the jump passes on the
 * held forward and back flags.
 */
#include "scene/FighterController.h"

#include "scene/ControlMotions.h"
#include "scene/FighterActions.h"

bool FighterController::MoveForward(Entity* entity)
{
    return entity && FighterActions::MoveForward(*entity);
}

bool FighterController::MoveBack(Entity* entity)
{
    return entity && FighterActions::MoveBack(*entity);
}

bool FighterController::TurnLeft(Entity* entity)
{
    return entity && FighterActions::Turn(*entity, ControlMotion::StepSpeed);
}

bool FighterController::TurnRight(Entity* entity)
{
    return entity && FighterActions::Turn(*entity, -ControlMotion::StepSpeed);
}

bool FighterController::Punch(Entity* entity)
{
    return entity && FighterActions::Punch(*entity, true);
}

bool FighterController::Kick(Entity* entity)
{
    return entity && FighterActions::Kick(*entity);
}

bool FighterController::Jump(Entity* entity)
{
    // The flags are read at the moment of the jump and decide its drift; forward wins if both are
    // held.
    return entity && FighterActions::Jump(*entity, Has(Flag::Forward), Has(Flag::Back));
}
