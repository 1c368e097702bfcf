#pragma once

#include <cstdint>

#include "audio/SoundClip.h"

// A wave streamed through one circular buffer of equal blocks, each refilled when a position
// notification says it has been played.
class StreamedClip final : public SoundClip {
public:
    StreamedClip(std::unique_ptr<platform::SoundBuffer> buffer, std::uint32_t bufferSize,
                 std::unique_ptr<WaveFileIO> wave, std::uint32_t notifySize,
                 std::shared_ptr<SpatialCommits> commits = nullptr);

    // Refills the next block: the wave, the wave again (loop) or silence after its end; stops
    // the buffer once the whole wave has been played.
    AudioResult HandleNotification(bool loop);
    // Back to the start of the wave and of the buffer.
    AudioResult Reset();

    std::uint32_t GetNotifySize() const { return notifySize; }
    std::uint32_t GetNextWriteOffset() const { return nextWriteOffset; }
    std::uint64_t GetBytesPlayed() const { return bytesPlayed; }
    bool IsFillingWithSilence() const { return fillWithSilence; }

private:
    std::uint32_t lastPlayCursor = 0;
    std::uint64_t bytesPlayed = 0;
    std::uint32_t notifySize;
    std::uint32_t nextWriteOffset = 0;
    bool fillWithSilence = false;
};
