/*
 * Passes each noted release to one process-wide watcher kept behind a mutex.
 */
#include "platform/BufferReleases.h"

#include <mutex>

namespace platform {
namespace {

struct Watch {
    std::mutex guard;
    std::function<void(const SoundBuffer&)> watcher;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

}  // namespace

void WatchBufferReleases(std::function<void(const SoundBuffer&)> watcher)
{
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> lock(watch.guard);
    watch.watcher = std::move(watcher);
}

void NoteBufferRelease(const SoundBuffer& buffer)
{
    Watch& watch = TheWatch();
    // Stays held while the watcher runs, so a watcher must not call either function here: one
    // thread cannot lock this mutex twice.
    std::lock_guard<std::mutex> lock(watch.guard);
    if (watch.watcher)
        watch.watcher(buffer);
}

}  // namespace platform
