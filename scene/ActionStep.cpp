/*
 * Holds one step's timing and its own copy of the animation name.
 */
#include "scene/ActionStep.h"

#include <cstring>
#include <new>

#include "app/exceptions/KeshException.h"

ActionStep::ActionStep(const char* name, std::int32_t keyFrame, std::int32_t reachMs, std::int32_t holdMs)
    : keyFrame(keyFrame), reachMs(reachMs), holdMs(holdMs)
{
    SetName(name);
}

ActionStep::ActionStep(std::int32_t animation, std::int32_t keyFrame, std::int32_t reachMs, std::int32_t holdMs)
    : animation(animation), keyFrame(keyFrame), reachMs(reachMs), holdMs(holdMs)
{
}

void ActionStep::SetName(const char* text)
{
    // The old copy is freed before the text is read, so the text must not be the pointer GetName
    // returned. A failed allocation leaves no name.
    animationName.reset();
    if (!text)
        return;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy)
        throw MemoryAllocateException();
    std::memcpy(copy, text, size);
    animationName.reset(copy);
}
