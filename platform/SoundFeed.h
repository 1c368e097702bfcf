#pragma once

namespace platform {

// A stream whose device queue is topped up from time to time.
class SoundFeedable {
public:
    virtual void Feed() = 0;

protected:
    ~SoundFeedable() = default;
};

// Feeds every registered stream every few milliseconds on one thread, which runs while any
// stream is registered. Unregistering waits for a feed in progress.
void RegisterFeed(SoundFeedable* stream);
void UnregisterFeed(SoundFeedable* stream);
// Feeds every registered stream once on the calling thread.
void FeedAll();

}  // namespace platform
