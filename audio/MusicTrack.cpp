/*
 * Plays one piece of music through a platform stream, holding a mutex around each use of it.
 * HandleEvents empties the stream's event queue and turns a completion into a rewind when the
 * track loops. Without a stream the operations do nothing and the queries answer false or 0.
 */
#include "audio/MusicTrack.h"

#include "app/MessagePump.h"

MusicTrack::MusicTrack(WindowHandle window, const char* file, std::int32_t trackId, bool looping)
    : stream(platform::MusicStream::Open(file, window, MusicEventMessage, trackId)), id(trackId), loop(looping)
{
}

MusicTrack::~MusicTrack()
{
    std::lock_guard<std::mutex> lock(guard);
    if (stream)
        stream->Stop();
    stream.reset();
}

void MusicTrack::Play()
{
    std::lock_guard<std::mutex> lock(guard);
    if (!stream)
        return;
    stream->Stop();
    stream->Run();
}

void MusicTrack::Stop()
{
    std::lock_guard<std::mutex> lock(guard);
    if (stream)
        stream->Stop();
}

void MusicTrack::RewindLocked()
{
    // The caller must hold guard; it is not recursive, so HandleEvents uses this and not Rewind.
    // When seeking fails, the stream is stopped and run again instead.
    if (stream && !stream->SeekToStart()) {
        stream->Stop();
        stream->Run();
    }
}

void MusicTrack::Rewind()
{
    std::lock_guard<std::mutex> lock(guard);
    RewindLocked();
}

void MusicTrack::HandleEvents()
{
    std::lock_guard<std::mutex> lock(guard);
    if (!stream)
        return;
    std::int32_t code = 0;
    while (stream->GetEvent(code))
        if (code == platform::MusicStream::EventComplete && loop)
            RewindLocked();
}

bool MusicTrack::IsRunning()
{
    std::lock_guard<std::mutex> lock(guard);
    return stream && stream->IsRunning();
}

std::uint64_t MusicTrack::PlayedFrames()
{
    std::lock_guard<std::mutex> lock(guard);
    return stream ? stream->PlayedFrames() : 0;
}
