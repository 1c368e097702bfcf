#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Handles.h"
#include "platform/Mp3Decoder.h"
#include "platform/SoundFeed.h"
#include "platform/SoundOrigin.h"

namespace platform {

// An mp3 file decoded into a voice of the open sound output. When it has played to its end
// a completion event is queued and the message is posted to the main queue for the window.
// Once the output's context ends the stream is silent for good: it runs no more and touches
// nothing of a later context.
class MusicStream final : public SoundFeedable {
public:
    static constexpr std::int32_t EventComplete = 1;

    // Null when no output is open or the file cannot be opened or decoded.
    static std::unique_ptr<MusicStream> Open(const char* path, WindowHandle window, std::uint32_t message,
                                             std::intptr_t param);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Plays on from the current position (at the end: completes again at once).
    void Run();
    // Stops, keeping the position.
    void Stop();
    bool SeekToStart();
    // Removes the oldest queued event; false when the queue is empty.
    bool GetEvent(std::int32_t& code);
    bool IsRunning();
    // Frames played since the start of the file.
    std::uint64_t PlayedFrames();

    void Feed() override;

private:
    static constexpr std::size_t Depth = 4;
    struct Piece {
        std::uint32_t name;
        std::uint32_t frames;
    };

    MusicStream() = default;
    void FeedLocked();
    void DropQueueLocked();

    std::unique_ptr<Mp3Decoder> decoder;
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::intptr_t param = 0;
    int format = 0;
    SoundOrigin origin;
    std::uint32_t source = 0;
    std::uint32_t pieceFrames = 0;

    std::mutex guard;
    bool running = false;
    bool decodedAll = false;
    bool completed = false;
    std::deque<Piece> queued;
    std::deque<std::uint32_t> idle;
    std::uint64_t framesBeforeQueue = 0;
    std::deque<std::int32_t> events;
    std::vector<std::int16_t> samples;
};

}  // namespace platform
