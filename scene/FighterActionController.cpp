/*
 * Turns a controller's calls into fighter actions; a null entity answers false before it is
 * dereferenced. The rules on when an action may start lie in FighterActions, and this class adds
 * only the turn's sign, the air spin choice and the held direction flags.
 */
#include "scene/FighterActionController.h"

#include "scene/ControlMotions.h"
#include "scene/FighterActions.h"

bool FighterActionController::MoveForward(Entity* entity)
{
    return entity && FighterActions::MoveForward(*entity);
}

bool FighterActionController::MoveBack(Entity* entity)
{
    return entity && FighterActions::MoveBack(*entity);
}

bool FighterActionController::TurnLeft(Entity* entity)
{
    return entity && FighterActions::Turn(*entity, ControlMotion::StepSpeed);
}

bool FighterActionController::TurnRight(Entity* entity)
{
    // The sign alone picks the side: positive turns left, negative right.
    return entity && FighterActions::Turn(*entity, -ControlMotion::StepSpeed);
}

bool FighterActionController::Punch(Entity* entity)
{
    return entity && FighterActions::Punch(*entity, airSpin);
}

bool FighterActionController::Kick(Entity* entity)
{
    return entity && FighterActions::Kick(*entity);
}

bool FighterActionController::Jump(Entity* entity)
{
    return entity && FighterActions::Jump(*entity, Has(Flag::Forward), Has(Flag::Back));
}
