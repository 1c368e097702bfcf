/*
 * Plays one wave through a set of device buffers, so that the same sound can overlap itself.
 * Sample data goes from the wave through ReadInto and FillBuffer into a locked buffer; a play goes
 * through TakeFreeBuffer, and the chosen buffer is then set up and started. The buffers and their
 * 3D settings lie in two vectors that share one index, and either may hold null entries. The
 * constructor fills nothing, which leaves that to the creator.
 */
#include "audio/SoundClip.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "audio/BufferFlags.h"

// The count is read from the member, not from the parameter that was moved away. This works
// because buffers is declared before count and so is initialized first; keep that order in the
// class.
SoundClip::SoundClip(Buffers given, std::uint32_t size, std::unique_ptr<WaveFileIO> source, std::uint32_t flags,
                     std::shared_ptr<SpatialCommits> commits)
    : buffers(std::move(given)), bufferSize(size), wave(std::move(source)),
      count(static_cast<std::uint32_t>(buffers.size())), creationFlags(flags)
{
    // With no list given, the buffers of this clip share a fresh one, so each SoundBuffer3D gets a
    // list that is not null.
    if (!commits)
        commits = std::make_shared<SpatialCommits>();
    // A null is stored for a buffer that is missing or not spatial, since skipping it would shift
    // the later entries away from their buffers.
    for (const auto& buffer : buffers)
        spatial.push_back(buffer && buffer->IsSpatial() ? std::make_unique<SoundBuffer3D>(*buffer, commits) : nullptr);
}

SoundClip::~SoundClip() = default;

std::uint8_t SoundClip::Silence() const
{
    const WaveFormat* format = wave ? wave->GetFormat() : nullptr;
    return format ? format->SilenceByte() : 0;
}

// Reads on from where the wave stands, without rewinding first, and needs a wave that is not null.
// For a wave of 100 bytes and a length of 250, repeat reads 100, 100 and 50 and fromWave ends at
// 250; without repeat fromWave is 100 and 150 bytes of silence follow. After an error the unread
// bytes are left as they were.
AudioResult SoundClip::ReadInto(std::uint8_t* bytes, std::uint32_t length, bool repeat, std::uint32_t& fromWave)
{
    fromWave = 0;
    std::uint32_t read = 0;
    AudioResult result = wave->Read(bytes, length, &read);
    if (result < 0)
        return result;
    fromWave = read;
    while (repeat && fromWave < length) {
        if ((result = wave->ResetFile()) < 0)
            return result;
        if ((result = wave->Read(bytes + fromWave, length - fromWave, &read)) < 0)
            return result;
        if (read == 0)
            break;  // a wave with nothing to read ends the repeat: the rest is silence
        fromWave += read;
    }
    if (fromWave < length)
        std::memset(bytes + fromWave, Silence(), length - fromWave);
    return audio_result::Ok;
}

AudioResult SoundClip::FillBuffer(platform::SoundBuffer* buffer, bool repeat)
{
    if (!buffer || !wave)
        return audio_result::NotOpen;
    if (const AudioResult restored = RestoreBuffer(buffer, nullptr); restored < 0)
        return restored;
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    // The lock starts at offset 0 and covers the whole buffer, so it does not wrap round and no
    // second part is asked for.
    if (!buffer->Lock(0, bufferSize, &first, &firstBytes, nullptr, nullptr))
        return audio_result::DeviceError;
    AudioResult result = wave->ResetFile();
    std::uint32_t read = 0;
    if (Succeeded(result))
        result = ReadInto(first, firstBytes, repeat, read);
    // The buffer is unlocked before the read's result is looked at, so a failed read does not
    // leave it locked. The read's error is reported ahead of the unlock's.
    const bool unlocked = buffer->Unlock();
    if (result < 0)
        return result;
    return unlocked ? audio_result::Ok : audio_result::DeviceError;
}

AudioResult SoundClip::RestoreBuffer(platform::SoundBuffer* buffer, bool* restored)
{
    if (restored)
        *restored = false;
    if (!buffer || !buffer->IsOpen())
        return audio_result::NotOpen;
    return audio_result::False;
}

bool SoundClip::OutlivedItsDevice() const
{
    for (const auto& buffer : buffers)
        if (buffer && !buffer->IsOpen())
            return true;
    return false;
}

platform::SoundBuffer* SoundClip::GetFreeBuffer()
{
    if (buffers.empty())
        return nullptr;
    for (const auto& buffer : buffers)
        if (buffer && !buffer->IsPlaying())
            return buffer.get();
    // Here every buffer is playing or null, so the pick can be a null entry, which TakeFreeBuffer
    // turns into Fail.
    return buffers[static_cast<std::size_t>(std::rand()) % buffers.size()].get();
}

platform::SoundBuffer* SoundClip::GetBuffer(std::uint32_t index)
{
    return index < buffers.size() ? buffers[index].get() : nullptr;
}

AudioResult SoundClip::TakeFreeBuffer(platform::SoundBuffer** out)
{
    if (buffers.empty())
        return audio_result::NotOpen;
    platform::SoundBuffer* buffer = GetFreeBuffer();
    if (!buffer)
        return audio_result::Fail;
    bool restored = false;
    if (const AudioResult result = RestoreBuffer(buffer, &restored); result < 0)
        return result;
    if (restored)
        FillBuffer(buffer, false);
    *out = buffer;
    return audio_result::Ok;
}

// The first parameter, the priority, is ignored. The settings are made before the start, and their
// results do not affect the answer.
AudioResult SoundClip::Play(std::uint32_t, std::uint32_t playFlags, std::int32_t volume, std::int32_t frequency,
                            std::int32_t pan)
{
    platform::SoundBuffer* buffer = nullptr;
    if (const AudioResult result = TakeFreeBuffer(&buffer); result != audio_result::Ok)
        return result;
    if (creationFlags & buffer_flag::ControlVolume)
        buffer->SetVolume(volume);
    if (frequency != -1 && (creationFlags & buffer_flag::ControlFrequency))
        buffer->SetFrequency(static_cast<std::uint32_t>(frequency));
    if (creationFlags & buffer_flag::ControlPan)
        buffer->SetPan(pan);
    return buffer->Play((playFlags & play_flag::Looping) != 0) ? audio_result::Ok : audio_result::DeviceError;
}

AudioResult SoundClip::Get3DBuffer(std::uint32_t index, SoundBuffer3D** out)
{
    if (!out)
        return audio_result::InvalidArgument;
    *out = nullptr;
    // This check comes before the index is judged, so a clip without buffers answers NotOpen for
    // any index.
    if (buffers.empty() || OutlivedItsDevice())
        return audio_result::NotOpen;
    if (index >= count)
        return audio_result::InvalidArgument;
    if (!spatial[index])
        return audio_result::Not3D;
    *out = spatial[index].get();
    return audio_result::Ok;
}

AudioResult SoundClip::Play3D(const Sound3DParameters& parameters, std::uint32_t, std::uint32_t playFlags,
                              std::int32_t frequencyOffset)
{
    platform::SoundBuffer* buffer = nullptr;
    if (const AudioResult result = TakeFreeBuffer(&buffer); result != audio_result::Ok)
        return result;
    if (creationFlags & buffer_flag::ControlFrequency) {
        // Its result is not looked at; a frequency that would not be positive is left as it is.
        const std::int64_t moved = static_cast<std::int64_t>(buffer->GetFrequency()) + frequencyOffset;
        if (moved > 0 && moved <= std::numeric_limits<std::uint32_t>::max())
            buffer->SetFrequency(static_cast<std::uint32_t>(moved));
    }
    SoundBuffer3D* placed = nullptr;
    // TakeFreeBuffer gives a pointer, so the index that leads to the 3D settings is searched for
    // again.
    for (std::size_t i = 0; i < buffers.size(); ++i)
        if (buffers[i].get() == buffer)
            placed = spatial[i].get();
    if (!placed)
        return audio_result::Not3D;
    // Immediate puts the placement in effect before the buffer starts; a refused placement means
    // that it is not started.
    AudioResult result = placed->SetAllParameters(parameters, apply3d::Immediate);
    if (Succeeded(result))
        result = buffer->Play((playFlags & play_flag::Looping) != 0) ? audio_result::Ok : audio_result::DeviceError;
    return result;
}

AudioResult SoundClip::Stop()
{
    if (buffers.empty() || OutlivedItsDevice())
        return audio_result::NotOpen;
    bool ok = true;
    for (const auto& buffer : buffers)
        if (buffer)
            ok = buffer->Stop() && ok;
    return ok ? audio_result::Ok : audio_result::DeviceError;
}

AudioResult SoundClip::Reset()
{
    if (buffers.empty() || OutlivedItsDevice())
        return audio_result::NotOpen;
    bool ok = true;
    for (const auto& buffer : buffers)
        if (buffer)
            ok = buffer->SetPosition(0) && ok;
    return ok ? audio_result::Ok : audio_result::DeviceError;
}

bool SoundClip::IsPlaying()
{
    for (const auto& buffer : buffers)
        if (buffer && buffer->IsPlaying())
            return true;
    return false;
}
