/*
 * Keeps one background thread that calls Feed on the registered streams about every 5
 * milliseconds. The first registration starts it and removing the last stream ends it. One mutex
 * guards the list and is held during Feed, so Feed must not call the functions here: the mutex is
 * not recursive.
 */
#include "platform/SoundFeed.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct FeedRegistry {
    std::mutex guard;
    std::condition_variable wake;
    std::vector<SoundFeedable*> streams;
    std::thread feeder;
    std::uint64_t generation = 0;  // a feeder runs while the generation it started in lasts
};

FeedRegistry& Registry()
{
    static FeedRegistry* registry = new FeedRegistry;  // outlives every stream at exit
    return *registry;
}

void FeedLocked(FeedRegistry& registry)
{
    for (SoundFeedable* stream : registry.streams)
        stream->Feed();
}

void RunFeeder(std::uint64_t generation)
{
    FeedRegistry& registry = Registry();
    std::unique_lock<std::mutex> lock(registry.guard);
    // A feeder of generation 0 ends once the counter is 1, even if a new stream has already
    // started the next feeder.
    while (registry.generation == generation) {
        FeedLocked(registry);
        // The wait releases the guard, which lets other threads register and unregister. Waking
        // early only means feeding sooner.
        registry.wake.wait_for(lock, std::chrono::milliseconds(5));
    }
}

}  // namespace

void RegisterFeed(SoundFeedable* stream)
{
    FeedRegistry& registry = Registry();
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(registry.guard);
        registry.streams.push_back(stream);
        if (registry.streams.size() == 1) {
            // Assigning over a joinable thread would terminate the program, so an old one is moved
            // out first.
            finished = std::move(registry.feeder);
            registry.feeder = std::thread(RunFeeder, registry.generation);
        }
    }
    // Joined after the guard is released, since the old feeder needs it to leave its loop.
    if (finished.joinable())
        finished.join();
}

void UnregisterFeed(SoundFeedable* stream)
{
    FeedRegistry& registry = Registry();
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(registry.guard);
        auto& streams = registry.streams;
        // Taking the guard waited for any feed in progress, so the stream is not fed again after
        // this. A stream registered twice loses both entries.
        streams.erase(std::remove(streams.begin(), streams.end(), stream), streams.end());
        if (streams.empty() && registry.feeder.joinable()) {
            ++registry.generation;
            registry.wake.notify_all();
            finished = std::move(registry.feeder);
        }
    }
    if (finished.joinable() && finished.get_id() != std::this_thread::get_id())
        finished.join();
    else if (finished.joinable())
        finished.detach();
}

void FeedAll()
{
    FeedRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.guard);
    FeedLocked(registry);
}

}  // namespace platform
