#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// What wakes the stream thread: notifications, each consumed by one wake, or a request to end.
// Notifications are counted, not merged: every block played through is refilled even when the
// thread wakes late.
class StreamSignal {
public:
    enum class Wake { Notified, Quit };

    void Notify()
    {
        std::lock_guard<std::mutex> lock(guard);
        ++notified;
        wake.notify_all();
    }
    // Drops the notifications not yet taken, and a quit request that no thread took (its
    // thread had already ended): the next thread starts with neither.
    void Reset()
    {
        std::lock_guard<std::mutex> lock(guard);
        notified = 0;
        quit = false;
    }
    // Notifications not yet taken.
    std::uint32_t Pending()
    {
        std::lock_guard<std::mutex> lock(guard);
        return notified;
    }
    void PostQuit()
    {
        std::lock_guard<std::mutex> lock(guard);
        quit = true;
        wake.notify_all();
    }
    // Waits without limit; a quit request wins and is consumed, else one notification is.
    Wake Wait()
    {
        std::unique_lock<std::mutex> lock(guard);
        wake.wait(lock, [this] { return notified > 0 || quit; });
        if (quit) {
            quit = false;
            return Wake::Quit;
        }
        --notified;
        return Wake::Notified;
    }

private:
    std::mutex guard;
    std::condition_variable wake;
    std::uint32_t notified = 0;
    bool quit = false;
};
