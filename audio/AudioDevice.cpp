/*
 * Opens the sound output and builds clips on it from wave files or from memory. Initialize has to
 * succeed first; until then the other public operations that need the output answer NotOpen. Both
 * static creators check their arguments, open a wave and meet in MakeClip, while
 * CreateStreamedClip sets up its own buffer with notifications. SpatialResult decides for both
 * routes whether the flags, algorithm and format fit together. The clips receive the same commit
 * list as the listener, which ties their deferred 3D settings to its commit. A creator assigns out
 * only on success, so a failure leaves the caller's earlier clip in place.
 */
#include "audio/AudioDevice.h"

#include <limits>

#include "audio/BufferFlags.h"
#include "audio/StreamedClip.h"

namespace {

platform::PcmLayout LayoutOf(const WaveFormat& format)
{
    return platform::PcmLayout{format.channels, format.samplesPerSecond, format.bitsPerSample};
}

}  // namespace

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;

AudioResult AudioDevice::Initialize(WindowHandle owner, std::uint32_t cooperativeLevel)
{
    // Releasing the old output first means that a failed open leaves no device at all, even if one
    // was working before.
    output.reset();
    output = platform::SoundOutput::Open();
    if (!output)
        return audio_result::DeviceError;
    window = owner;
    level = cooperativeLevel;
    // The listener is a member and outlives each output, so its settings must not carry over to
    // the new one.
    listener.Reset();
    return audio_result::Ok;
}

AudioResult AudioDevice::GetListener(SoundListener** out)
{
    if (!out)
        return audio_result::InvalidArgument;
    *out = nullptr;
    if (!output)
        return audio_result::NotOpen;
    *out = &listener;
    return audio_result::Ok;
}

// Expects an open output, which the callers have checked. The tests run from the request itself to
// the device: unknown algorithm, algorithm without the 3D flag, pan, channels, and last the
// rendering. Only that last one is no failure: a mono 3D clip asking for FullHeadRelated on an
// output without it gets NoVirtualization, which is positive.
AudioResult AudioDevice::SpatialResult(std::uint32_t flags, SpatialAlgorithm algorithm, const WaveFormat& format) const
{
    const bool headRelated =
        algorithm == SpatialAlgorithm::FullHeadRelated || algorithm == SpatialAlgorithm::LightHeadRelated;
    if (!headRelated && algorithm != SpatialAlgorithm::Default && algorithm != SpatialAlgorithm::NoVirtualization)
        return audio_result::InvalidArgument;
    // Without the 3D flag there is nothing to render in space, so naming any algorithm but the
    // default is an error.
    if (!(flags & buffer_flag::Control3D))
        return algorithm == SpatialAlgorithm::Default ? audio_result::Ok : audio_result::InvalidArgument;
    if (flags & buffer_flag::ControlPan)
        return audio_result::InvalidArgument;  // a pan would move the placed voice
    if (format.channels != 1)
        return audio_result::StereoIn3D;  // only a mono voice can be placed
    return headRelated && !output->HeadRelatedOutput() ? audio_result::NoVirtualization : audio_result::Ok;
}

AudioResult AudioDevice::SetPrimaryFormat(std::uint32_t channels, std::uint32_t samplesPerSecond,
                                          std::uint32_t bitsPerSample)
{
    if (!output)
        return audio_result::NotOpen;
    // The range is checked before the casts narrow the values to 16 bits; otherwise 65537 channels
    // would pass as 1.
    if (channels > std::numeric_limits<std::uint16_t>::max() || bitsPerSample > std::numeric_limits<std::uint16_t>::max())
        return audio_result::InvalidArgument;
    return output->SetFormat(static_cast<std::uint16_t>(channels), samplesPerSecond,
                             static_cast<std::uint16_t>(bitsPerSample))
               ? audio_result::Ok
               : audio_result::DeviceError;
}

// Shared end of both static creators, which have already made sure that output is open and count
// is at least 1.
AudioResult AudioDevice::MakeClip(std::unique_ptr<SoundClip>& out, std::unique_ptr<WaveFileIO> wave,
                                  std::uint32_t size, const WaveFormat& format, std::uint32_t flags,
                                  SpatialAlgorithm algorithm, std::uint32_t count)
{
    if (!format.IsPcm())
        return audio_result::Fail;
    const AudioResult spatialResult = SpatialResult(flags, algorithm, format);
    // Tests for a negative value, not for anything but Ok: NoVirtualization must let the clip be
    // made and is handed back at the end.
    if (spatialResult < 0)
        return spatialResult;
    const bool spatial = (flags & buffer_flag::Control3D) != 0;
    SoundClip::Buffers buffers;
    buffers.push_back(output->CreateBuffer(LayoutOf(format), size, false, spatial));
    if (!buffers.front())
        return audio_result::DeviceError;
    // Starts at 1 because the first buffer is already in the list. Effect buffers are created
    // separately, the others are duplicates of the first.
    for (std::uint32_t i = 1; i < count; ++i) {
        buffers.push_back((flags & buffer_flag::ControlEffects)
                              ? output->CreateBuffer(LayoutOf(format), size, false, spatial)
                              : buffers.front()->Duplicate());
        if (!buffers.back())
            return audio_result::DeviceError;
    }
    const bool separate = (flags & buffer_flag::ControlEffects) != 0;
    auto clip = std::make_unique<SoundClip>(std::move(buffers), size, std::move(wave), flags, commits);
    // Buffers that share nothing with the first are filled like it.
    const std::uint32_t filled = separate ? count : 1;
    for (std::uint32_t i = 0; i < filled; ++i)
        if (const AudioResult result = clip->FillBuffer(clip->GetBuffer(i), false); result < 0)
            return result;
    out = std::move(clip);
    return spatialResult;
}

AudioResult AudioDevice::CreateClip(std::unique_ptr<SoundClip>& out, const char* file, std::uint32_t flags,
                                    SpatialAlgorithm algorithm, std::uint32_t count)
{
    if (!output)
        return audio_result::NotOpen;
    if (!file || count == 0)
        return audio_result::InvalidArgument;
    auto wave = std::make_unique<WaveFileIO>();
    wave->Open(file, nullptr, WaveFileIO::ReadMode);
    // The result of Open is not read; a zero size or a missing format is what counts as failure,
    // and either gives Fail.
    if (wave->GetSize() == 0 || !wave->GetFormat())
        return audio_result::Fail;
    // Both are copied out before the call below, since wave is moved in that same call and must
    // not be read among its arguments.
    const std::uint32_t size = wave->GetSize();
    const WaveFormat format = *wave->GetFormat();
    return MakeClip(out, std::move(wave), size, format, flags, algorithm, count);
}

AudioResult AudioDevice::CreateClipFromMemory(std::unique_ptr<SoundClip>& out, const std::uint8_t* data,
                                              std::uint32_t size, const WaveFormat* format, std::uint32_t flags,
                                              SpatialAlgorithm algorithm, std::uint32_t count)
{
    if (!output)
        return audio_result::NotOpen;
    if (!data || !format || size == 0 || count == 0)
        return audio_result::InvalidArgument;
    auto wave = std::make_unique<WaveFileIO>();
    // Unlike the file route, the error from opening is passed on unchanged.
    if (const AudioResult opened = wave->OpenFromMemory(data, size, format, WaveFileIO::ReadMode); opened < 0)
        return opened;
    return MakeClip(out, std::move(wave), size, *format, flags, algorithm, count);
}

AudioResult AudioDevice::CreateStreamedClip(std::unique_ptr<StreamedClip>& out, const char* file,
                                            std::uint32_t flags, SpatialAlgorithm algorithm,
                                            std::uint32_t notifyCount, std::uint32_t notifySize,
                                            std::function<void()> signal)
{
    // Of the flags only the 3D one matters: a streamed buffer always notifies and reports its
    // play position.
    if (!output)
        return audio_result::NotOpen;
    if (!file || !signal || notifyCount == 0 || notifySize == 0)
        return audio_result::InvalidArgument;
    // The product is formed in 64 bits so that it can be tested: 65536 blocks of 65536 bytes would
    // wrap to 0 in 32 bits.
    const std::uint64_t total = static_cast<std::uint64_t>(notifyCount) * notifySize;
    if (total > std::numeric_limits<std::uint32_t>::max())
        return audio_result::InvalidArgument;
    auto wave = std::make_unique<WaveFileIO>();
    if (const AudioResult opened = wave->Open(file, nullptr, WaveFileIO::ReadMode); opened < 0)
        return opened;
    if (!wave->GetFormat()->IsPcm())
        return audio_result::Fail;
    const AudioResult spatialResult = SpatialResult(flags, algorithm, *wave->GetFormat());
    if (spatialResult < 0)
        return spatialResult;
    std::unique_ptr<platform::SoundBuffer> buffer = output->CreateBuffer(
        LayoutOf(*wave->GetFormat()), static_cast<std::uint32_t>(total), true, (flags & buffer_flag::Control3D) != 0);
    if (!buffer)
        return audio_result::DeviceError;
    std::vector<std::uint32_t> offsets;
    // Each offset is the last byte of its block: three blocks of 100 bytes give 99, 199 and 299.
    // The largest is total - 1, so the 32-bit arithmetic cannot overflow after the check above.
    for (std::uint32_t i = 0; i < notifyCount; ++i)
        offsets.push_back(notifySize * i + notifySize - 1);
    // The notifications are set while the buffer is still owned here, before it moves into the
    // clip.
    if (!buffer->SetNotifications(offsets, std::move(signal)))
        return audio_result::DeviceError;
    out = std::make_unique<StreamedClip>(std::move(buffer), static_cast<std::uint32_t>(total), std::move(wave),
                                         notifySize, commits);
    return spatialResult;
}
