#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioResult.h"
#include "audio/WaveFormat.h"
#include "platform/Handles.h"
#include "platform/SoundOutput.h"

class SoundClip;
class WaveFileIO;
class StreamedClip;

// The sound device: its output format, and clips made from wave files.
class AudioDevice {
public:
    static constexpr std::uint32_t PriorityLevel = 2;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output device (any earlier one is closed first).
    AudioResult Initialize(WindowHandle window, std::uint32_t cooperativeLevel);
    AudioResult SetPrimaryFormat(std::uint32_t channels, std::uint32_t samplesPerSecond, std::uint32_t bitsPerSample);

    // A static clip of count buffers: the first filled from the wave, the others sharing its
    // memory (or, for effect buffers, filled the same way).
    AudioResult CreateClip(std::unique_ptr<SoundClip>& out, const char* file, std::uint32_t flags,
                           std::uint32_t count);
    AudioResult CreateClipFromMemory(std::unique_ptr<SoundClip>& out, const std::uint8_t* data, std::uint32_t size,
                                     const WaveFormat* format, std::uint32_t flags, std::uint32_t count);
    // A clip of notifyCount blocks of notifySize bytes; signal is called at the end of each.
    AudioResult CreateStreamedClip(std::unique_ptr<StreamedClip>& out, const char* file, std::uint32_t flags,
                                   std::uint32_t notifyCount, std::uint32_t notifySize, std::function<void()> signal);

    bool IsOpen() const { return output != nullptr; }

private:
    AudioResult MakeClip(std::unique_ptr<SoundClip>& out, std::unique_ptr<WaveFileIO> wave, std::uint32_t size,
                         const WaveFormat& format, std::uint32_t flags, std::uint32_t count);

    std::unique_ptr<platform::SoundOutput> output;
    WindowHandle window = nullptr;
    std::uint32_t level = 0;
};
