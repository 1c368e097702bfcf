/*
 * Serves effects held whole in clips, music tracks, and one wave streamed by a second thread.
 * OpenStream creates the streamed clip with a callback that counts notifications in notifyEvent;
 * PlayStream fills its buffer and starts the thread, which refills one block for each notification
 * it takes. The thread uses the stream without a lock, so the stream is replaced, filled or
 * rewound only after the thread has been joined. musicGuard covers the map of tracks, not the work
 * of a track.
 */
#include "audio/SoundSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "audio/AscendingTeardown.h"
#include "audio/AudioDevice.h"
#include "audio/BufferFlags.h"
#include "audio/MusicTrack.h"
#include "audio/SoundClip.h"
#include "audio/StreamedClip.h"
#include "platform/FilePath.h"
#include "scene/Entity.h"
#include "scene/StateSound.h"

namespace {

constexpr std::uint32_t StreamBlocks = 16;

// Sixteen blocks of about three seconds in all, each a whole number of sample frames; 0 when
// the format allows no such block.
std::uint32_t StreamBlockSize(const WaveFormat& format)
{
    if (format.blockAlign == 0)
        return 0;
    // At 22050 Hz with 4-byte frames this is 264600 / 16 = 16537, cut to 16536 by the next line.
    // The product is made in 64 bits because a high rate would overflow 32. A very low rate gives
    // 0, which the caller refuses.
    std::uint64_t size = static_cast<std::uint64_t>(format.samplesPerSecond) * 3 * format.blockAlign / StreamBlocks;
    size -= size % format.blockAlign;
    if (size * StreamBlocks > 0xFFFFFFFFu)
        return 0;
    return static_cast<std::uint32_t>(size);
}

}  // namespace

SoundSystem::SoundSystem(WindowHandle owner) : window(owner)
{
    if (!InitDevice(owner)) {
        std::fprintf(stdout, "No sound device could be opened: the game goes on without sound.\n");
        std::fflush(stdout);
    }
}

SoundSystem::~SoundSystem()
{
    // The thread reaches the stream through this object, so it must end before anything is
    // destroyed; the device goes last, after the clips made from it.
    EndStreamThread();
    stream.reset();
    DestroyInAscendingOrder(sounds);
    {
        std::lock_guard<std::mutex> lock(musicGuard);
        DestroyInAscendingOrder(music);  // the tracks play through the device: they go first
    }
    device.reset();
}

bool SoundSystem::InitDevice(WindowHandle owner)
{
    // The object stays even when opening fails, so OpenStream and LoadSound can call it without a
    // null test.
    device = std::make_unique<AudioDevice>();
    return Succeeded(device->Initialize(owner, AudioDevice::PriorityLevel)) &&
           Succeeded(device->SetPrimaryFormat(2, 22050, 16));
}

bool SoundSystem::HasDevice() const
{
    return device && device->IsOpen();
}

void SoundSystem::EndStreamThread()
{
    // A thread that ended by itself after a failed refill is still joinable and must be joined
    // before streamThread is assigned or destroyed. The stream thread must not call this, as it
    // would wait for itself.
    if (streamThread.joinable()) {
        notifyEvent.PostQuit();
        streamThread.join();
    }
}

bool SoundSystem::OpenStream(const char* file)
{
    if (streamThread.joinable())
        StopStream();
    WaveFormat format;
    {
        // The probe only supplies the format for the block size. The format is copied because the
        // probe owns it, and the scope closes the file before the device opens it.
        WaveFileIO probe;
        if (probe.Open(file, nullptr, WaveFileIO::ReadMode) < 0 || probe.GetSize() == 0)
            return false;
        format = *probe.GetFormat();
    }
    const std::uint32_t notifySize = StreamBlockSize(format);
    if (notifySize == 0)
        return false;
    notifyEvent.Reset();
    // The old stream goes first, so when creation fails no stream is left and PlayStream answers
    // false.
    stream.reset();
    return Succeeded(device->CreateStreamedClip(
        stream, file, buffer_flag::ControlPositionNotify | buffer_flag::GetCurrentPosition2, StreamBlocks, notifySize,
        [this] { notifyEvent.Notify(); }));
}

bool SoundSystem::PlayStream(bool loop)
{
    if (!stream)
        return false;
    if (streamThread.joinable())
        StopStream();
    // Written before the thread starts and not while it runs, so the thread can read it without a
    // lock.
    streamLoop = loop;
    if (stream->FillBuffer(stream->GetBuffer(0), loop) < 0)
        return false;
    // The buffer is stopped: notifications left from its last run would refill blocks of this one.
    notifyEvent.Reset();
    streamThread = std::thread(StreamThreadProc, this);
    // The circular buffer has to loop on the device whatever loop says; loop only decides what the
    // refills contain.
    return Succeeded(stream->Play(0, play_flag::Looping, 0, -1, 0));
}

void SoundSystem::StreamThreadProc(SoundSystem* system)
{
    while (system->GetNotifyEvent().Wait() == StreamSignal::Wake::Notified) {
        StreamedClip* clip = system->GetStream();
        if (clip && clip->HandleNotification(system->IsStreamLooping()) < 0)
            return;
    }
}

void SoundSystem::StopStream()
{
    if (stream)
        stream->Stop();
    // A quit request wins over notifications still counted, so the join waits for one refill at
    // most.
    EndStreamThread();
}

void SoundSystem::ResetStream()
{
    if (streamThread.joinable())
        StopStream();
    if (stream)
        stream->Reset();
}

bool SoundSystem::LoadSound(std::int32_t id, const char* file)
{
    // A known id succeeds without a look at the file; to load another file under it, unload the id
    // first.
    if (sounds.count(id))
        return true;
    if (!file)
        return false;
    std::error_code error;
    // This overload reports a missing file through error instead of throwing. A file of exactly
    // 1,000,000 bytes is still accepted.
    const std::uintmax_t bytes = std::filesystem::file_size(platform::LocalFilePath(file), error);
    if (error || bytes > MaxSoundFileBytes)
        return false;
    std::unique_ptr<SoundClip> clip;
    if (device->CreateClip(clip, file, 0, 1) < 0 || !clip)
        return false;
    sounds.emplace(id, std::move(clip));
    return true;
}

bool SoundSystem::PlaySound(std::int32_t id)
{
    const auto found = sounds.find(id);
    if (found == sounds.end() || found->second->IsPlaying())
        return false;
    return Succeeded(found->second->Play(0, 0, 0, -1, 0));
}

void SoundSystem::UnloadSound(std::int32_t id)
{
    sounds.erase(id);
}

void SoundSystem::LoadMusic(std::int32_t id, const char* file, bool loop)
{
    std::lock_guard<std::mutex> lock(musicGuard);
    if (music.count(id))
        return;
    music.emplace(id, std::make_unique<MusicTrack>(window, file, id, loop));
}

// The pointer stays valid after the lock is released, because tracks are destroyed only in the
// destructor.
MusicTrack* SoundSystem::FindTrack(std::int32_t id) const
{
    std::lock_guard<std::mutex> lock(musicGuard);
    const auto found = music.find(id);
    return found == music.end() ? nullptr : found->second.get();
}

void SoundSystem::PlayMusic(std::int32_t id)
{
    if (MusicTrack* track = FindTrack(id))
        track->Play();
}

void SoundSystem::StopMusic(std::int32_t id)
{
    if (MusicTrack* track = FindTrack(id))
        track->Stop();
}

void SoundSystem::RewindMusic(std::int32_t id)
{
    if (MusicTrack* track = FindTrack(id))
        track->Rewind();
}

void SoundSystem::HandleMusicEvents(std::int32_t id)
{
    if (MusicTrack* track = FindTrack(id))
        track->HandleEvents();
}

void SoundSystem::PlayPendingSound(Entity* entity)
{
    if (!entity)
        return;
    StateSound* cue = entity->GetBody().GetCurrentSound();
    if (!cue)
        return;
    if (cue->IsPlayed() && cue->IsRepeatable() != 1)
        return;
    PlaySound(cue->GetSound());
    // Marked even when PlaySound answered false, for an unknown id or a sound still playing, so a
    // cue that does not repeat is not tried again.
    cue->SetPlayed(1);
}
