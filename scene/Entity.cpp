/*
 * Forwards placement and axis calls to the entity's body and keeps three things itself: the motion
 * records, the target list and the life id. Life ids come from one counter shared by every entity,
 * while the clocks and targets belong to the single entity.
 */
#include "scene/Entity.h"

#include <atomic>

std::uint64_t Entity::NextLifeId()
{
    // The first call gets 1, the next 2, because fetch_add returns the value before the increment.
    // Relaxed order is enough: the ids only have to differ, they order no other memory.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Entity::SetPosition(float x, float y, float z)
{
    body.SetPosition(x, y, z);
}

float Entity::GetPosition(std::int32_t i)
{
    return body.GetPosition(i);
}

float Entity::GetPreviousPosition(std::int32_t i)
{
    return body.GetPreviousPosition(i);
}

void Entity::SetAxes(const float* forward, const float* left, const float* up)
{
    body.SetAxes(forward, left, up);
}

float Entity::GetForward(std::int32_t i)
{
    return body.GetForward(i);
}

float Entity::GetLeft(std::int32_t i)
{
    return body.GetLeft(i);
}

float Entity::GetUp(std::int32_t i)
{
    return body.GetUp(i);
}

void Entity::StopMoving()
{
    move.Stop();
    vertical.Stop();
}

void Entity::AdvanceClocks(std::int32_t ms)
{
    const float step = static_cast<float>(ms);
    ProgressTimer* reach = body.GetReachTimer();
    reach->SetElapsed(reach->GetElapsed() + step);
    Countdown* hold = body.GetHoldTimer();
    hold->SetElapsed(hold->GetElapsed() + step);
    BlinkTimer* blink = body.GetBlinkTimer();
    blink->SetElapsed(blink->GetElapsed() + step);
    // Idle records age too, so code that starts one must first set its time to zero, as
    // FighterActions::Jump does.
    for (Motion* record : {&move, &vertical, &turn})
        record->SetTime(record->GetTime() + step);
}

void Entity::AddTarget(Entity* entity)
{
    // Removing first keeps an entity from being listed twice; adding it again moves it to the end.
    targets.remove(entity);
    targets.push_back(entity);
}
