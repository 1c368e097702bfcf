#pragma once

#include <cstdint>
#include <memory>

#include "platform/SoundBuffer.h"
#include "platform/SoundOrigin.h"
#include "platform/Spatial.h"

namespace platform {

// The sound output device. One is open at a time. Buffers and music streams play on its
// context; once the context ends (a new mixing rate, the device closed) they answer as not
// open and touch nothing of a later context.
class SoundOutput {
public:
    // The default device, or the loopback device when tests chose it; null when none opens.
    static std::unique_ptr<SoundOutput> Open();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Mixes at this rate from now on. Channels and bits describe the wish; the device keeps
    // its own channel layout.
    bool SetFormat(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample);
    std::uint32_t MixingRate() const { return rate; }

    // A buffer of sample memory played by one voice; streamed buffers are fed to the device
    // from a thread of their own so that notifications can be given. Spatial buffers (mono
    // only) are placed around the listener.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmLayout& layout, std::uint32_t bytes, bool streamed,
                                              bool spatial = false);

    // The listener of every spatial buffer; kept when the mixing rate changes.
    bool SetListener(const ListenerPlacement& placement);
    // True when the device renders through head-related transfer functions.
    bool HeadRelatedOutput() const;

    // True while an output is open (music streams play only then).
    static bool IsOpen();

private:
    SoundOutput() = default;
    bool MakeContext(std::uint32_t samplesPerSecond);
    // Ends the context: what was made on it answers as not open from now on.
    void EndContext();

    void* device = nullptr;
    void* context = nullptr;
    bool loopback = false;
    std::uint32_t rate = 0;
    ListenerPlacement listener;
    SoundOrigin origin;  // of the open device and of its context
};

// Tests: from now on Open gives a loopback device that renders stereo float samples only
// when asked to; false restores the default device.
void UseLoopbackOutput(bool on);
// Tests: loopback outputs opened from now on render through head-related transfer functions
// (the library has them for 44100 Hz only); false restores plain stereo.
void UseHeadRelatedLoopback(bool on);
// Renders frames of the open loopback output into out (two floats a frame).
bool RenderLoopback(float* out, std::uint32_t frames);
// How many times the voice of a static buffer has begun playing on the device; a play that
// finds it playing already, or that the device refuses, does not count.
std::uint64_t StaticVoicesStarted();

}  // namespace platform
