/*
 * Streams an mp3 through an OpenAL source in short decoded pieces. A fixed set of buffers
 * circulates between idle and queued: each feeding takes back the played ones, refills them from
 * the decoder and restarts the source if it fell silent. Once the decoder is exhausted and the
 * queue has drained, an event is stored and a message posted to the window. The functions ending
 * in Locked expect guard to be held, and the origin lock is taken inside it.
 */
#include "platform/MusicStream.h"

#include <vector>

#include "platform/AlVoice.h"
#include "platform/MainQueue.h"
#include "platform/SoundOutput.h"

namespace platform {

using al::SourceState;

std::unique_ptr<MusicStream> MusicStream::Open(const char* path, WindowHandle window, std::uint32_t message,
                                               std::intptr_t param)
{
    if (!SoundOutput::IsOpen())
        return nullptr;
    std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::Open(path);
    if (!decoder)
        return nullptr;
    std::unique_ptr<MusicStream> stream(new MusicStream);
    stream->format = decoder->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // A tenth of a second: 4410 frames at 44100 Hz, or 1102 at 11025 Hz, as the division rounds
    // down.
    stream->pieceFrames = decoder->SamplesPerSecond() / 10;
    stream->decoder = std::move(decoder);
    stream->window = window;
    stream->message = message;
    stream->param = param;
    stream->origin = CurrentOrigin::Get();
    stream->source = al::NewSource(stream->origin);
    if (!stream->source)
        return nullptr;
    ALuint names[Depth] = {};
    {
        const OriginLock live(stream->origin);
        if (!live.ContextLives())
            return nullptr;
        alGetError();
        alGenBuffers(Depth, names);
        if (alGetError() != AL_NO_ERROR)
            return nullptr;
    }
    stream->idle.assign(names, names + Depth);
    // Registered last, once the source and buffers are in place for a Feed call.
    RegisterFeed(stream.get());
    return stream;
}

MusicStream::~MusicStream()
{
    // Open gave up before it had a source, so nothing was registered or generated.
    if (!source)
        return;
    UnregisterFeed(this);
    const OriginLock live(origin);
    if (live.ContextLives()) {
        ALuint name = source;
        alSourceStop(name);
        // Detaches the queued buffers, since OpenAL refuses to delete a buffer still attached to a
        // source.
        alSourcei(name, AL_BUFFER, 0);
        alDeleteSources(1, &name);
    }
    if (!live.DeviceLives())
        return;  // its buffers went with the device
    for (const Piece& piece : queued)
        idle.push_back(piece.name);
    for (std::uint32_t buffer : idle) {
        ALuint bufferName = buffer;
        alDeleteBuffers(1, &bufferName);
    }
}

void MusicStream::DropQueueLocked()
{
    const OriginLock live(origin);
    if (!live.ContextLives())
        return;
    // Stopping marks all queued buffers as processed, so the loop below can unqueue them.
    alSourceStop(source);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
    }
    for (const Piece& piece : queued)
        idle.push_back(piece.name);
    queued.clear();
}

void MusicStream::FeedLocked()
{
    {
        const OriginLock live(origin);
        if (!live.ContextLives())
            return;  // a voice of an ended context plays no more
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !queued.empty(); ++i) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source, 1, &name);
            // queued mirrors the source's own queue in order, so its front is the buffer just
            // unqueued; its frames join the total that PlayedFrames starts from.
            framesBeforeQueue += queued.front().frames;
            idle.push_back(queued.front().name);
            queued.pop_front();
        }
    }
    samples.resize(static_cast<std::size_t>(pieceFrames) * decoder->Channels());
    while (queued.size() < Depth && !idle.empty() && !decodedAll) {
        const std::size_t got = decoder->Read(samples.data(), samples.size());
        const std::size_t frames = got / decoder->Channels();
        // A short read marks the end. With 4410-frame pieces, a file of 8820 frames takes three
        // reads: 4410, 4410 and 0; the empty one leaves its buffer idle.
        if (frames < pieceFrames)
            decodedAll = true;
        if (frames == 0)
            break;
        // Decoding ran without this lock, so the context may have ended meanwhile.
        const OriginLock live(origin);
        if (!live.ContextLives())
            return;
        const ALuint name = idle.front();
        idle.pop_front();
        // The size is in bytes, two per sample: 4410 stereo frames make 17640.
        alBufferData(name, format, samples.data(), static_cast<ALsizei>(frames * decoder->Channels() * 2),
                     static_cast<ALsizei>(decoder->SamplesPerSecond()));
        alSourceQueueBuffers(source, 1, &name);
        queued.push_back(Piece{name, static_cast<std::uint32_t>(frames)});
    }
    {
        const OriginLock live(origin);
        if (!live.ContextLives() || SourceState(source) == AL_PLAYING)
            return;
        // Pieces wait but the source is not playing: a first start, or it ran dry before this
        // refill.
        if (!queued.empty()) {
            alSourcePlay(source);
            return;
        }
    }
    // Reached only with an empty queue, so the last piece has played out. completed limits the
    // notice to one until Run or SeekToStart clears it.
    if (decodedAll && !completed) {
        completed = true;
        events.push_back(EventComplete);
        MainQueue::Instance().Post(window, message, 0, param);
    }
}

void MusicStream::Feed()
{
    std::lock_guard<std::mutex> lock(guard);
    if (running)
        FeedLocked();
}

void MusicStream::Run()
{
    std::lock_guard<std::mutex> lock(guard);
    running = true;
    completed = false;
    {
        const OriginLock live(origin);
        if (live.ContextLives() && SourceState(source) == AL_PAUSED)
            alSourcePlay(source);
    }
    FeedLocked();
}

void MusicStream::Stop()
{
    std::lock_guard<std::mutex> lock(guard);
    // With running false, Feed leaves the paused source alone instead of restarting it; its queue
    // and position are kept for Run.
    running = false;
    const OriginLock live(origin);
    if (live.ContextLives() && SourceState(source) == AL_PLAYING)
        alSourcePause(source);
}

bool MusicStream::SeekToStart()
{
    std::lock_guard<std::mutex> lock(guard);
    DropQueueLocked();
    framesBeforeQueue = 0;
    decodedAll = false;
    completed = false;
    const bool ok = decoder->Rewind();
    if (running)
        FeedLocked();
    return ok;
}

bool MusicStream::GetEvent(std::int32_t& code)
{
    std::lock_guard<std::mutex> lock(guard);
    if (events.empty())
        return false;
    code = events.front();
    events.pop_front();
    return true;
}

bool MusicStream::IsRunning()
{
    std::lock_guard<std::mutex> lock(guard);
    return running && !completed && OriginLock(origin).ContextLives();
}

std::uint64_t MusicStream::PlayedFrames()
{
    std::lock_guard<std::mutex> lock(guard);
    ALint offset = 0;
    const OriginLock live(origin);
    if (!live.ContextLives())
        return framesBeforeQueue;
    // The sample offset counts from the start of the queue, so it adds to framesBeforeQueue: 4410
    // and an offset of 5000 give 9410. A stopped source reports 0, so the frames of its played-out
    // pieces are summed instead.
    if (!queued.empty() && SourceState(source) != AL_STOPPED)
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    else if (!queued.empty())
        for (const Piece& piece : queued)
            offset += static_cast<ALint>(piece.frames);
    return framesBeforeQueue + static_cast<std::uint64_t>(offset > 0 ? offset : 0);
}

}  // namespace platform
