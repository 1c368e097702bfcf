#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Handles.h"
#include "platform/MusicStream.h"

// One piece of music, decoded from its file while it plays. Its events are announced to the
// window with the music message carrying the track's id. A file that cannot be played gives
// a silent track that announces nothing. Every operation may be called from any thread.
class MusicTrack {
public:
    MusicTrack(WindowHandle window, const char* file, std::int32_t id, bool loop);
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    // Stops, then runs on from where the track is (callers rewind for the beginning).
    void Play();
    void Stop();
    void Rewind();
    // Drains the event queue; a completion of a looping track rewinds it.
    void HandleEvents();

    std::int32_t GetId() const { return id; }
    bool IsLooping() const { return loop; }
    bool IsSilent() const { return !stream; }
    bool IsRunning();
    std::uint64_t PlayedFrames();

private:
    void RewindLocked();

    std::mutex guard;
    std::unique_ptr<platform::MusicStream> stream;
    std::int32_t id;
    bool loop;
};
