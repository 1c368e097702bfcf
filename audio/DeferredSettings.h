#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "audio/AudioResult.h"
#include "audio/Sound3D.h"

// Something with 3D settings waiting for the listener's commit.
class CommitWaiter {
public:
    virtual AudioResult Commit() = 0;

protected:
    ~CommitWaiter() = default;
};

// The settings of one device waiting for its listener's commit. Engine thread only.
class SpatialCommits {
public:
    void Add(CommitWaiter* waiter) { waiting.push_back(waiter); }
    void Remove(CommitWaiter* waiter) { waiting.erase(std::remove(waiting.begin(), waiting.end(), waiter), waiting.end()); }
    // Commits everything waiting; the first failure is the result.
    AudioResult CommitAll()
    {
        AudioResult result = audio_result::Ok;
        const std::vector<CommitWaiter*> now = std::move(waiting);
        waiting.clear();
        for (CommitWaiter* waiter : now)
            if (const AudioResult committed = waiter->Commit(); committed < 0 && result >= 0)
                result = committed;
        return result;
    }

private:
    std::vector<CommitWaiter*> waiting;
};

// Settings that change at once or at the next commit. A change made at once also changes the
// settings waiting, so that a commit never takes it back; the settings read are those in
// effect.
template <class Settings>
class DeferredSettings final : public CommitWaiter {
public:
    using Apply = std::function<bool(const Settings&)>;

    DeferredSettings(std::shared_ptr<SpatialCommits> list, Apply applyTo)
        : commits(std::move(list)), apply(std::move(applyTo))
    {
    }
    ~DeferredSettings() { commits->Remove(this); }
    DeferredSettings(const DeferredSettings&) = delete;
    DeferredSettings& operator=(const DeferredSettings&) = delete;

    const Settings& Current() const { return current; }

    // Changes the settings: InvalidArgument for an unknown apply value or settings out of range
    // (nothing changes then), DeviceError when the device refuses them.
    template <class Change>
    AudioResult Set(std::uint32_t when, Change change)
    {
        if (when != apply3d::Immediate && when != apply3d::Deferred)
            return audio_result::InvalidArgument;
        Settings next = when == apply3d::Deferred && waiting ? *waiting : current;
        change(next);
        if (!sound3d::IsValid(next))
            return audio_result::InvalidArgument;
        if (when == apply3d::Deferred) {
            if (!waiting)
                commits->Add(this);
            waiting = next;
            return audio_result::Ok;
        }
        if (!apply(next))
            return audio_result::DeviceError;
        current = next;
        if (waiting)
            change(*waiting);
        return audio_result::Ok;
    }

    AudioResult Commit() override
    {
        if (!waiting)
            return audio_result::Ok;
        const Settings next = *waiting;
        waiting.reset();
        commits->Remove(this);
        if (!apply(next))
            return audio_result::DeviceError;
        current = next;
        return audio_result::Ok;
    }

    // Back to the defaults, already in effect on a new device; nothing waits.
    void Reset()
    {
        if (waiting)
            commits->Remove(this);
        waiting.reset();
        current = Settings{};
    }

private:
    std::shared_ptr<SpatialCommits> commits;
    Apply apply;
    Settings current;
    std::optional<Settings> waiting;
};
