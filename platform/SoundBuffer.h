#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Spatial.h"

namespace platform {

// The sample layout of a sound buffer: interleaved PCM, 8-bit unsigned or 16-bit signed.
struct PcmLayout {
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t bitsPerSample = 0;

    std::uint32_t FrameBytes() const { return static_cast<std::uint32_t>(channels) * (bitsPerSample / 8); }
};

// Sample memory and the voice that plays it. Playing a playing buffer leaves it playing where
// it is; stopping keeps the position.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    // True while the context it was made on lives; once it has ended, every call that would
    // reach the device answers false and does nothing.
    virtual bool IsOpen() const = 0;

    virtual std::uint32_t Size() const = 0;
    virtual const PcmLayout& Layout() const = 0;
    // The bytes [offset, offset + bytes) of the buffer: a second part when the range wraps
    // past the end. Until Unlock the buffer belongs to the caller.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first, std::uint32_t* firstBytes,
                      std::uint8_t** second, std::uint32_t* secondBytes) = 0;
    virtual bool Unlock() = 0;

    virtual bool Play(bool looping) = 0;
    virtual bool Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool SetPosition(std::uint32_t offset) = 0;
    virtual bool GetPosition(std::uint32_t& offset) = 0;

    // Volume in hundredths of a decibel (0 full, -10000 silent), pan from -10000 (left) to
    // 10000 (right), frequency in samples per second.
    virtual bool SetVolume(std::int32_t volume) = 0;
    virtual bool SetPan(std::int32_t pan) = 0;
    virtual bool SetFrequency(std::uint32_t samplesPerSecond) = 0;
    // The frequency it plays at: the layout's unless set otherwise.
    virtual std::uint32_t GetFrequency() const = 0;

    // A spatial buffer is made to be placed around the listener; the others sound at the
    // listener's head whatever the listener does.
    virtual bool IsSpatial() const = 0;
    // Places a spatial buffer; false for the others, or when the device refuses.
    virtual bool Place(const VoicePlacement& placement) = 0;

    // A new voice on the same sample memory; null when the buffer cannot share its memory.
    virtual std::unique_ptr<SoundBuffer> Duplicate() = 0;
    // Calls signal (from another thread) whenever playing passes one of the byte offsets. Once
    // Stop or SetPosition has returned, no signal for a pass before it is given.
    virtual bool SetNotifications(const std::vector<std::uint32_t>& offsets, std::function<void()> signal) = 0;
};

}  // namespace platform
