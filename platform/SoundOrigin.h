#pragma once

#include <cstdint>

#include "platform/SoundContextLock.h"

namespace platform {

// Where a voice or a sample buffer was made. Voices belong to their context and sample buffers
// to their device; each context and device the output makes has a number never given again.
// The library starts the names of voices and buffers over in each, so what was made on an
// ended context or a closed device answers as not open and touches nothing of a later one.
struct SoundOrigin {
    std::uint64_t context = 0;  // 0: none
    std::uint64_t device = 0;
};

// The origin of what is made now. Kept by the output, under the sound context lock.
class CurrentOrigin {
public:
    static SoundOrigin Get();
    static void Set(const SoundOrigin& origin);
    // A number no context or device had before.
    static std::uint64_t NewNumber();
};

// The sound context lock, held while asking whether what was made at an origin still lives:
// the calls made under it reach what the origin made, or nothing.
class OriginLock {
public:
    explicit OriginLock(const SoundOrigin& made) : origin(made) {}
    OriginLock(const OriginLock&) = delete;
    OriginLock& operator=(const OriginLock&) = delete;

    // Its context is the current one: its voices may be used.
    bool ContextLives() const
    {
        const SoundOrigin now = CurrentOrigin::Get();
        return origin.context != 0 && now.context == origin.context;
    }
    // A context of its device is current: its sample buffers may be used.
    bool DeviceLives() const
    {
        const SoundOrigin now = CurrentOrigin::Get();
        return origin.device != 0 && now.context != 0 && now.device == origin.device;
    }

private:
    SoundContextLock lock;
    SoundOrigin origin;
};

}  // namespace platform
