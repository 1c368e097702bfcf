#pragma once

#include <condition_variable>
#include <mutex>

// What wakes the stream thread: an auto-reset notification, or a request to end.
class StreamSignal {
public:
    enum class Wake { Notified, Quit };

    void Notify()
    {
        std::lock_guard<std::mutex> lock(guard);
        notified = true;
        wake.notify_all();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(guard);
        notified = false;
    }
    void PostQuit()
    {
        std::lock_guard<std::mutex> lock(guard);
        quit = true;
        wake.notify_all();
    }
    // Waits without limit; a quit request wins and is consumed, a notification is consumed.
    Wake Wait()
    {
        std::unique_lock<std::mutex> lock(guard);
        wake.wait(lock, [this] { return notified || quit; });
        if (quit) {
            quit = false;
            return Wake::Quit;
        }
        notified = false;
        return Wake::Notified;
    }

private:
    std::mutex guard;
    std::condition_variable wake;
    bool notified = false;
    bool quit = false;
};
