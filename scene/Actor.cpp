/*
 * Takes a fighter through setup, death and revival. SetSpawn records a placement that Revive later
 * applies, while DieAndBlink takes a life and leaves the fighter where it is.
 */
#include "scene/Actor.h"

#include "scene/ActionState.h"

void Actor::SetUp(Model* from, EntityKind newKind, std::int32_t newHitPoints, std::int32_t newLives)
{
    AdoptModel(from, newKind);
    const float start[3] = {GetStartPosition(0), GetStartPosition(1), GetStartPosition(2)};
    body.SetSizeAndPosition(start, 60.0f, 120.0f);
    hitPoints = newHitPoints;
    lives = newLives;
}

void Actor::SetSpawn(float x, float y, float z, float forwardX, float forwardY, float forwardZ, float leftX,
                     float leftY, float leftZ, float upX, float upY, float upZ, std::int32_t newCell,
                     std::int32_t newArea)
{
    // Rows and destination fields pair up by position, so both lists must keep the same order.
    const float values[4][3] = {{x, y, z}, {forwardX, forwardY, forwardZ}, {leftX, leftY, leftZ}, {upX, upY, upZ}};
    float* fields[4] = {spawnPosition, spawnForward, spawnLeft, spawnUp};
    for (int v = 0; v < 4; ++v)
        for (int i = 0; i < 3; ++i)
            fields[v][i] = values[v][i];
    spawnCell = newCell;
    spawnArea = newArea;
}

void Actor::DieAndBlink()
{
    hitPoints = -1;
    lives -= 1;
    dead = 1;
    body.GetBlinkTimer()->Start(2500, 200, 200, 0, 0);
}

void Actor::Revive(std::int32_t newHitPoints, bool blinkWhileReviving)
{
    // Restores the placement, then the pose, then stillness. Without an earlier SetSpawn the
    // fighter returns to the origin with the default axes.
    BeginNewLife();
    hitPoints = newHitPoints;
    dead = 0;
    SetPosition(spawnPosition[0], spawnPosition[1], spawnPosition[2]);
    SetAxes(spawnForward, spawnLeft, spawnUp);
    SetCell(spawnCell);
    SetArea(spawnArea);
    // The walk's first two steps prime the pose, where the walk has them.
    if (ActionState* walk = body.FindState(Action::Walk)) {
        // The second step becomes the previous one and the first the current one; a walk of one
        // step sets only the current.
        if (ActionStep* second = walk->GetStep(1))
            body.SetPreviousStep(second);
        if (ActionStep* first = walk->GetStep(0))
            body.SetCurrentStep(first);
    }
    body.SetAction(Action::Walk);
    // Motion left from before the death would otherwise carry the fighter away from its spawn.
    move.Stop();
    vertical.Stop();
    turn.Stop();
    if (blinkWhileReviving)
        body.GetBlinkTimer()->Start(2500, 200, 200, 1, 0);
    else
        body.GetBlinkTimer()->Start(0, 0, 0, 1, 0);
}
