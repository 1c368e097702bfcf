/*
 * Overwrites one block of a circular buffer for each notification, with wave data and then
 * silence. HandleNotification writes at nextWriteOffset, adds the play cursor's advance to
 * bytesPlayed and stops the buffer when that covers the wave. This state has no lock, so Reset
 * must not run beside a refill.
 */
#include "audio/StreamedClip.h"

#include <cstring>

namespace {

// A unique_ptr cannot be copied out of an initialiser list, so the vector is built by pushing.
SoundClip::Buffers OneBuffer(std::unique_ptr<platform::SoundBuffer> buffer)
{
    SoundClip::Buffers buffers;
    buffers.push_back(std::move(buffer));
    return buffers;
}

}  // namespace

// The base gets creation flags 0, so Play ignores volume, frequency and pan for a stream.
StreamedClip::StreamedClip(std::unique_ptr<platform::SoundBuffer> buffer, std::uint32_t size,
                           std::unique_ptr<WaveFileIO> wave, std::uint32_t blockSize,
                           std::shared_ptr<SpatialCommits> commits)
    : SoundClip(OneBuffer(std::move(buffer)), size, std::move(wave), 0, std::move(commits)), notifySize(blockSize)
{
}

AudioResult StreamedClip::HandleNotification(bool loop)
{
    platform::SoundBuffer* buffer = GetBuffer(0);
    if (!buffer || !Wave())
        return audio_result::NotOpen;
    bool restored = false;
    if (const AudioResult result = RestoreBuffer(buffer, &restored); result < 0)
        return result;
    if (restored)
        return FillBuffer(buffer, false);

    std::uint8_t* first = nullptr;
    std::uint8_t* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    if (!buffer->Lock(nextWriteOffset, notifySize, &first, &firstBytes, &second, &secondBytes))
        return audio_result::DeviceError;
    if (secondBytes != 0) {
        buffer->Unlock();
        return audio_result::Unexpected;  // blocks never straddle the buffer's end
    }
    AudioResult result = audio_result::Ok;
    if (fillWithSilence) {
        std::memset(first, Silence(), firstBytes);
    } else {
        std::uint32_t read = 0;
        result = ReadInto(first, firstBytes, loop, read);
        // A wave that ends exactly at a block's edge sets this one block later, when the read
        // gives 0 bytes. With loop it happens only when the wave has nothing to read.
        if (Succeeded(result) && read < firstBytes)
            fillWithSilence = true;
    }
    buffer->Unlock();
    if (result < 0)
        return result;

    std::uint32_t playCursor = 0;
    if (!buffer->GetPosition(playCursor))
        return audio_result::DeviceError;
    // In a buffer of 1600 bytes, a cursor going from 1500 to 60 has wrapped: 1600 - 1500 + 60 =
    // 160 bytes. A full lap between two calls would not be seen.
    bytesPlayed += playCursor >= lastPlayCursor ? playCursor - lastPlayCursor
                                                : GetBufferSize() - lastPlayCursor + playCursor;
    lastPlayCursor = playCursor;
    if (fillWithSilence && bytesPlayed >= Wave()->GetSize())
        buffer->Stop();
    nextWriteOffset = (nextWriteOffset + firstBytes) % GetBufferSize();
    return audio_result::Ok;
}

// Not virtual: a call through a SoundClip pointer reaches the base's Reset, which leaves these
// counters alone.
AudioResult StreamedClip::Reset()
{
    platform::SoundBuffer* buffer = GetBuffer(0);
    if (!buffer || !Wave())
        return audio_result::NotOpen;
    lastPlayCursor = 0;
    bytesPlayed = 0;
    nextWriteOffset = 0;
    fillWithSilence = false;
    bool restored = false;
    if (const AudioResult result = RestoreBuffer(buffer, &restored); result < 0)
        return result;
    if (restored)
        FillBuffer(buffer, false);
    Wave()->ResetFile();
    return buffer->SetPosition(0) ? audio_result::Ok : audio_result::DeviceError;
}
