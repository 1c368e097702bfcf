#pragma once

#include <mutex>

namespace platform {

// The sound library keeps one error state for its whole context, and the threads that call
// it (the engine, the main thread, the stream thread, the feeder) would read or clear each
// other's errors. Every call of ours into the context is made holding this lock, which the
// holding thread may take again; an error read under it belongs to the calls made under it.
// No other lock is taken while it is held. (The device's mixing, and the loopback render that
// stands in for it, run outside it: they raise no errors.)
class SoundContextLock {
public:
    SoundContextLock() : hold(Mutex()) {}
    SoundContextLock(const SoundContextLock&) = delete;
    SoundContextLock& operator=(const SoundContextLock&) = delete;

private:
    static std::recursive_mutex& Mutex()
    {
        static std::recursive_mutex mutex;
        return mutex;
    }

    std::lock_guard<std::recursive_mutex> hold;
};

}  // namespace platform
