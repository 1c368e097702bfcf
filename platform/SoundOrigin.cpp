/*
 * Keeps one process-wide current origin and number counter, read and changed only under the sound
 * context lock.
 */
#include "platform/SoundOrigin.h"

namespace platform {
namespace {

struct Origins {
    SoundOrigin current;
    std::uint64_t lastNumber = 0;
};

Origins& State()
{
    static Origins origins;
    return origins;
}

}  // namespace

SoundOrigin CurrentOrigin::Get()
{
    const SoundContextLock lock;
    return State().current;
}

void CurrentOrigin::Set(const SoundOrigin& origin)
{
    const SoundContextLock lock;
    State().current = origin;
}

std::uint64_t CurrentOrigin::NewNumber()
{
    const SoundContextLock lock;
    // Counting up before returning makes the first number 1, leaving 0 to mean none.
    return ++State().lastNumber;
}

}  // namespace platform
