#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioResult.h"
#include "audio/DeferredSettings.h"
#include "audio/SoundBuffer3D.h"
#include "audio/WaveFileIO.h"
#include "platform/SoundBuffer.h"

// A static sound: the whole wave in one or more buffers that can play at the same time.
class SoundClip {
public:
    using Buffers = std::vector<std::unique_ptr<platform::SoundBuffer>>;

    // Takes the buffers and the open wave; the creator fills the first buffer. Spatial buffers
    // get 3D settings whose deferred changes the given list (the device's) commits.
    SoundClip(Buffers buffers, std::uint32_t bufferSize, std::unique_ptr<WaveFileIO> wave, std::uint32_t flags,
              std::shared_ptr<SpatialCommits> commits = nullptr);
    virtual ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Fills the buffer from the wave's start; the rest is the wave again (repeat) or silence.
    AudioResult FillBuffer(platform::SoundBuffer* buffer, bool repeat);
    // This device never loses buffers: False (not lost) for any buffer, NotOpen for one whose
    // device or mixing rate has been replaced since it was made.
    AudioResult RestoreBuffer(platform::SoundBuffer* buffer, bool* restored);
    // The first buffer that does not play; a random one when all play.
    platform::SoundBuffer* GetFreeBuffer();
    // A free buffer, restored and refilled if it was lost; the error that stopped it otherwise.
    AudioResult TakeFreeBuffer(platform::SoundBuffer** out);
    platform::SoundBuffer* GetBuffer(std::uint32_t index);
    // The 3D settings of buffer index, valid while the clip lives: NotOpen with no buffers or once
    // its device is replaced,
    // InvalidArgument for a null out or an index not below the count, Not3D for a buffer made
    // without the 3D flag (out is null then).
    AudioResult Get3DBuffer(std::uint32_t index, SoundBuffer3D** out);
    // Volume, pan and frequency (-1: unchanged) apply only when created to control them.
    AudioResult Play(std::uint32_t priority, std::uint32_t playFlags, std::int32_t volume, std::int32_t frequency,
                     std::int32_t pan);
    // Plays a free buffer placed by parameters, applied at once. With the frequency flag its
    // frequency is first moved by frequencyOffset. The last result: the placement's or the play's.
    AudioResult Play3D(const Sound3DParameters& parameters, std::uint32_t priority, std::uint32_t playFlags,
                       std::int32_t frequencyOffset);
    AudioResult Stop();
    AudioResult Reset();
    bool IsPlaying();

    std::uint32_t GetBufferSize() const { return bufferSize; }
    std::uint32_t GetCount() const { return count; }

protected:
    WaveFileIO* Wave() const { return wave.get(); }
    // Reads from the wave into the bytes; with repeat the wave starts over until they are
    // full. What stays unread is silence. Answers the bytes read from the wave.
    AudioResult ReadInto(std::uint8_t* bytes, std::uint32_t length, bool repeat, std::uint32_t& fromWave);
    std::uint8_t Silence() const;
    // A buffer was made on a context that has ended (a new device, a new mixing rate): the
    // clip answers NotOpen to everything.
    bool OutlivedItsDevice() const;

private:
    Buffers buffers;
    std::uint32_t bufferSize;
    std::unique_ptr<WaveFileIO> wave;
    std::uint32_t count;
    std::uint32_t creationFlags;
    std::vector<std::unique_ptr<SoundBuffer3D>> spatial;  // by buffer index, null for buffers not made spatial
};
