#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioResult.h"
#include "audio/DeferredSettings.h"
#include "audio/Sound3D.h"
#include "audio/SoundListener.h"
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

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output device (any earlier one is closed first).
    AudioResult Initialize(WindowHandle window, std::uint32_t cooperativeLevel);
    AudioResult SetPrimaryFormat(std::uint32_t channels, std::uint32_t samplesPerSecond, std::uint32_t bitsPerSample);

    // The device's listener, valid while the device lives: InvalidArgument for a null out,
    // NotOpen without a device (out is null then).
    AudioResult GetListener(SoundListener** out);

    // A static clip of count buffers: the first filled from the wave, the others sharing its
    // memory (or, for effect buffers, filled the same way).
    //
    // With buffer_flag::Control3D the buffers are placed around the listener: the wave must be
    // mono (StereoIn3D otherwise) and the pan flag is refused. The algorithm, other than the
    // default only with that flag, chooses the rendering; a head-related one on a device that
    // renders none still makes the clip and answers NoVirtualization.
    AudioResult CreateClip(std::unique_ptr<SoundClip>& out, const char* file, std::uint32_t flags,
                           SpatialAlgorithm algorithm, std::uint32_t count);
    AudioResult CreateClipFromMemory(std::unique_ptr<SoundClip>& out, const std::uint8_t* data, std::uint32_t size,
                                     const WaveFormat* format, std::uint32_t flags, SpatialAlgorithm algorithm,
                                     std::uint32_t count);
    // A clip of notifyCount blocks of notifySize bytes; signal is called at the end of each.
    AudioResult CreateStreamedClip(std::unique_ptr<StreamedClip>& out, const char* file, std::uint32_t flags,
                                   SpatialAlgorithm algorithm, std::uint32_t notifyCount, std::uint32_t notifySize,
                                   std::function<void()> signal);

    // The same with the default algorithm.
    AudioResult CreateClip(std::unique_ptr<SoundClip>& out, const char* file, std::uint32_t flags,
                           std::uint32_t count)
    {
        return CreateClip(out, file, flags, SpatialAlgorithm::Default, count);
    }
    AudioResult CreateClipFromMemory(std::unique_ptr<SoundClip>& out, const std::uint8_t* data, std::uint32_t size,
                                     const WaveFormat* format, std::uint32_t flags, std::uint32_t count)
    {
        return CreateClipFromMemory(out, data, size, format, flags, SpatialAlgorithm::Default, count);
    }
    AudioResult CreateStreamedClip(std::unique_ptr<StreamedClip>& out, const char* file, std::uint32_t flags,
                                   std::uint32_t notifyCount, std::uint32_t notifySize, std::function<void()> signal)
    {
        return CreateStreamedClip(out, file, flags, SpatialAlgorithm::Default, notifyCount, notifySize,
                                  std::move(signal));
    }

    bool IsOpen() const { return output != nullptr; }

private:
    AudioResult MakeClip(std::unique_ptr<SoundClip>& out, std::unique_ptr<WaveFileIO> wave, std::uint32_t size,
                         const WaveFormat& format, std::uint32_t flags, SpatialAlgorithm algorithm,
                         std::uint32_t count);
    // Ok or NoVirtualization for a clip the flags and the algorithm allow; the error otherwise.
    AudioResult SpatialResult(std::uint32_t flags, SpatialAlgorithm algorithm, const WaveFormat& format) const;

    std::unique_ptr<platform::SoundOutput> output;
    std::shared_ptr<SpatialCommits> commits = std::make_shared<SpatialCommits>();
    SoundListener listener{commits, output};
    WindowHandle window = nullptr;
    std::uint32_t level = 0;
};
