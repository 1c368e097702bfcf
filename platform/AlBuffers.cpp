/*
 * Plays PCM through OpenAL in two ways behind one buffer interface. A static buffer keeps its
 * samples in a block shared with its duplicates, and Unlock copies that block into the one device
 * buffer their voices play. A streamed buffer keeps a ring in memory and copies short pieces of it
 * into a few device buffers, which pass from idle to queued and back as Feed, Play and SetPosition
 * run. Callers write samples between Lock and Unlock in both. One mutex guards the ring, its
 * cursors and its queue, because feeding and control happen on different threads.
 */
#include "platform/AlBuffers.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "platform/SoundFeed.h"

namespace platform {
namespace {

ALenum AlFormat(const PcmLayout& layout)
{
    if (layout.bitsPerSample == 8)
        return layout.channels == 1 ? AL_FORMAT_MONO8 : layout.channels == 2 ? AL_FORMAT_STEREO8 : 0;
    if (layout.bitsPerSample == 16)
        return layout.channels == 1 ? AL_FORMAT_MONO16 : layout.channels == 2 ? AL_FORMAT_STEREO16 : 0;
    return 0;
}

ALint SourceState(ALuint source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A new voice; stereo samples go to the output's channels unpanned.
ALuint NewSource()
{
    // OpenAL keeps an error until it is read, so an older one is cleared here; otherwise the check
    // below would blame it on this call. A zero return means no voice.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
}

bool SetVolumeOf(ALuint source, std::int32_t volume)
{
    // Volume is in hundredths of a decibel, so gain is 10^(volume/2000): 0 gives 1.0 and -2000
    // gives 0.1. The lowest value, -10000, would still give 0.00001 and is made true silence
    // instead.
    const double clamped = std::clamp(volume, -10000, 0);
    alSourcef(source, AL_GAIN, static_cast<ALfloat>(clamped <= -10000 ? 0.0 : std::pow(10.0, clamped / 2000.0)));
    return alGetError() == AL_NO_ERROR;
}

bool SetPanOf(ALuint source, std::int32_t pan)
{
    // Places the voice on a unit half circle ahead of the listener, so panning turns it without
    // changing its distance: pan 6000 gives x 0.6 and z -0.8. The clamp also keeps the square
    // root's argument from going negative.
    const float x = static_cast<float>(std::clamp(pan, -10000, 10000)) / 10000.0f;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    return alGetError() == AL_NO_ERROR;
}

bool SetFrequencyOf(ALuint source, const PcmLayout& layout, std::uint32_t samplesPerSecond)
{
    // Pitch is the ratio of the wanted rate to the recorded one: 22050 on a 44100 layout gives
    // 0.5, and 0 restores normal speed.
    const float pitch =
        samplesPerSecond == 0 ? 1.0f : static_cast<float>(samplesPerSecond) / static_cast<float>(layout.samplesPerSecond);
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 100.0f));
    return alGetError() == AL_NO_ERROR;
}

bool LockRange(std::vector<std::uint8_t>& memory, std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first,
               std::uint32_t* firstBytes, std::uint8_t** second, std::uint32_t* secondBytes)
{
    const auto size = static_cast<std::uint32_t>(memory.size());
    if (!first || !firstBytes || offset >= size || bytes > size)
        return false;
    // A range may run past the end and go on at the start: in 1000 bytes, offset 900 with 300
    // bytes gives 100 in the first part and 200 in the second. Ranges longer than the memory are
    // refused above, so the parts cannot overlap.
    const std::uint32_t head = std::min(bytes, size - offset);
    *first = memory.data() + offset;
    *firstBytes = head;
    if (second)
        *second = head < bytes ? memory.data() : nullptr;
    if (secondBytes)
        *secondBytes = bytes - head;
    return true;
}

// Sample memory shared by a static buffer and its duplicates, with one device buffer.
struct SharedSamples {
    PcmLayout layout;
    ALenum format = 0;
    std::vector<std::uint8_t> bytes;
    ALuint name = 0;
    std::mutex guard;
    std::vector<ALuint> voices;

    ~SharedSamples()
    {
        // Runs when the last holder lets go. OpenAL refuses to delete a buffer still attached to a
        // source, and a StaticBuffer detaches its voice before dropping its share.
        if (name)
            alDeleteBuffers(1, &name);
    }

    std::uint32_t WholeFrames() const
    {
        // Device data must hold whole frames, so a trailing part is left out: 1003 bytes with
        // 4-byte frames give 1000.
        const std::uint32_t frame = layout.FrameBytes();
        return static_cast<std::uint32_t>(bytes.size()) / frame * frame;
    }

    // Hands the memory to the device; voices that play or pause go on where they were.
    bool Upload()
    {
        std::lock_guard<std::mutex> lock(guard);
        struct Saved {
            ALint state, offset;
        };
        std::vector<Saved> saved;
        // OpenAL will not refill a buffer that is attached to a source, so the listed voices are
        // detached first. The offset is read before the stop, because stopping resets it.
        for (ALuint voice : voices) {
            Saved s{SourceState(voice), 0};
            alGetSourcei(voice, AL_BYTE_OFFSET, &s.offset);
            saved.push_back(s);
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
        alGetError();
        alBufferData(name, format, bytes.data(), static_cast<ALsizei>(WholeFrames()),
                     static_cast<ALsizei>(layout.samplesPerSecond));
        const bool ok = alGetError() == AL_NO_ERROR;
        for (std::size_t i = 0; i < voices.size(); ++i) {
            alSourcei(voices[i], AL_BUFFER, static_cast<ALint>(name));
            if (saved[i].state == AL_PLAYING || saved[i].state == AL_PAUSED) {
                // An offset set on a voice at rest takes effect at its next play. A paused voice
                // must therefore be played and paused again to stand where it was.
                alSourcei(voices[i], AL_BYTE_OFFSET, saved[i].offset);
                alSourcePlay(voices[i]);
                if (saved[i].state == AL_PAUSED)
                    alSourcePause(voices[i]);
            }
        }
        return ok;
    }
};

// One voice on shared sample memory.
class StaticBuffer final : public SoundBuffer {
public:
    StaticBuffer(std::shared_ptr<SharedSamples> shared, ALuint voice) : samples(std::move(shared)), source(voice)
    {
        // Attaching and listing happen under one lock. An Upload from a duplicate between the two
        // would find the buffer attached to a voice it does not know to detach.
        std::lock_guard<std::mutex> lock(samples->guard);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(samples->name));
        samples->voices.push_back(source);
    }

    ~StaticBuffer() override
    {
        {
            std::lock_guard<std::mutex> lock(samples->guard);
            auto& voices = samples->voices;
            voices.erase(std::remove(voices.begin(), voices.end(), source), voices.end());
        }
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(samples->bytes.size()); }
    const PcmLayout& Layout() const override { return samples->layout; }

    bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first, std::uint32_t* firstBytes,
              std::uint8_t** second, std::uint32_t* secondBytes) override
    {
        return LockRange(samples->bytes, offset, bytes, first, firstBytes, second, secondBytes);
    }

    bool Unlock() override { return samples->Upload(); }

    bool Play(bool looping) override
    {
        // A playing voice is left alone, since alSourcePlay would restart it from the beginning;
        // its looping flag is not changed either.
        if (SourceState(source) == AL_PLAYING)
            return true;
        alGetError();
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        return alGetError() == AL_NO_ERROR;
    }

    bool Stop() override
    {
        // Pauses rather than stops, so the position survives and the next Play goes on from it.
        if (SourceState(source) == AL_PLAYING)
            alSourcePause(source);
        return true;
    }

    bool IsPlaying() override { return SourceState(source) == AL_PLAYING; }

    bool SetPosition(std::uint32_t offset) override
    {
        if (offset >= samples->WholeFrames())
            return false;
        alGetError();
        if (offset == 0 && SourceState(source) != AL_PLAYING)
            alSourceRewind(source);
        else
            alSourcei(source, AL_BYTE_OFFSET, static_cast<ALint>(offset));
        return alGetError() == AL_NO_ERROR;
    }

    bool GetPosition(std::uint32_t& offset) override
    {
        ALint at = 0;
        alGetSourcei(source, AL_BYTE_OFFSET, &at);
        offset = static_cast<std::uint32_t>(std::max(at, 0));
        return true;
    }

    bool SetVolume(std::int32_t volume) override { return SetVolumeOf(source, volume); }
    bool SetPan(std::int32_t pan) override { return SetPanOf(source, pan); }
    bool SetFrequency(std::uint32_t rate) override { return SetFrequencyOf(source, samples->layout, rate); }

    std::unique_ptr<SoundBuffer> Duplicate() override
    {
        const ALuint voice = NewSource();
        if (!voice)
            return nullptr;
        return std::make_unique<StaticBuffer>(samples, voice);
    }

    bool SetNotifications(const std::vector<std::uint32_t>&, std::function<void()>) override { return false; }

private:
    std::shared_ptr<SharedSamples> samples;
    ALuint source;
};

// A circular buffer played by a voice fed with short pieces of it on the feed thread. The
// play position is the end of what the device has played; notifications are given as it
// passes their offsets.
class StreamedBuffer final : public SoundBuffer, public SoundFeedable {
public:
    static constexpr std::size_t Depth = 4;

    StreamedBuffer(const PcmLayout& pcm, ALenum alFormat, std::uint32_t bytes, ALuint voice)
        : layout(pcm), format(alFormat), ring(bytes), source(voice)
    {
        const std::uint32_t frame = layout.FrameBytes();
        // A piece is a twenty-fifth of a second, but at least one frame: 44100 Hz with 4-byte
        // frames gives 1764 * 4 = 7056 bytes. A full queue of four bridges about 160 ms between
        // feeds at normal pitch.
        pieceBytes = std::max<std::uint32_t>(frame, layout.samplesPerSecond / 25 * frame);
        idle.resize(Depth);
        alGenBuffers(static_cast<ALsizei>(Depth), idle.data());
        RegisterFeed(this);
    }

    ~StreamedBuffer() override
    {
        UnregisterFeed(this);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        for (const Piece& piece : queued)
            idle.push_back(piece.name);
        alDeleteBuffers(static_cast<ALsizei>(idle.size()), idle.data());
    }

    // Reads the error left by the constructor's calls, so ask once, straight after construction
    // and before the first feed takes buffers from idle.
    bool Valid() const { return alGetError() == AL_NO_ERROR && idle.size() == Depth; }

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(ring.size()); }
    const PcmLayout& Layout() const override { return layout; }

    bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first, std::uint32_t* firstBytes,
              std::uint8_t** second, std::uint32_t* secondBytes) override
    {
        // The caller writes into the ring after this returns, so the lock outlives the call.
        // Unlock must come from the same thread, which must not call other methods that take guard
        // in between.
        std::unique_lock<std::mutex> lock(guard);
        if (!LockRange(ring, offset, bytes, first, firstBytes, second, secondBytes))
            return false;
        held = std::move(lock);  // the feed waits until Unlock
        return true;
    }

    bool Unlock() override
    {
        if (!held.owns_lock())
            return false;
        held.unlock();
        return true;
    }

    bool Play(bool loop) override
    {
        std::lock_guard<std::mutex> lock(guard);
        if (playing)
            return true;
        looping = loop;
        playing = true;
        if (fedToEnd && queued.empty()) {
            fedToEnd = false;
            feedCursor = playCursor = 0;
        }
        if (SourceState(source) == AL_PAUSED)
            alSourcePlay(source);
        std::uint32_t passed = 0;
        FeedLocked(passed);
        // Notifications found here are left for the next Feed, so the callback does not run on the
        // caller's thread with guard held.
        pendingSignals += passed;
        return true;
    }

    bool Stop() override
    {
        std::lock_guard<std::mutex> lock(guard);
        if (playing && SourceState(source) == AL_PLAYING)
            alSourcePause(source);
        playing = false;
        return true;
    }

    bool IsPlaying() override
    {
        std::lock_guard<std::mutex> lock(guard);
        return playing;
    }

    bool SetPosition(std::uint32_t offset) override
    {
        std::lock_guard<std::mutex> lock(guard);
        if (offset >= ring.size())
            return false;
        alSourceStop(source);
        // Stopping marks the queued pieces as processed, as if they had been heard; passing null
        // keeps the notifications in skipped pieces from being counted.
        ReclaimPlayed(nullptr);
        for (const Piece& piece : queued) {
            ALuint name = piece.name;
            alSourceUnqueueBuffers(source, 1, &name);
            idle.push_back(piece.name);
        }
        queued.clear();
        const std::uint32_t aligned = offset / layout.FrameBytes() * layout.FrameBytes();
        feedCursor = playCursor = aligned;
        fedToEnd = false;
        if (playing) {
            std::uint32_t passed = 0;
            FeedLocked(passed);
            pendingSignals += passed;
        }
        return true;
    }

    bool GetPosition(std::uint32_t& offset) override
    {
        std::lock_guard<std::mutex> lock(guard);
        offset = PositionLocked();
        return true;
    }

    bool SetVolume(std::int32_t volume) override { return SetVolumeOf(source, volume); }
    bool SetPan(std::int32_t pan) override { return SetPanOf(source, pan); }
    bool SetFrequency(std::uint32_t rate) override { return SetFrequencyOf(source, layout, rate); }
    std::unique_ptr<SoundBuffer> Duplicate() override { return nullptr; }

    bool SetNotifications(const std::vector<std::uint32_t>& offsets, std::function<void()> signal) override
    {
        std::lock_guard<std::mutex> lock(guard);
        // The offsets are checked before any is stored, so a refusal leaves the old set and
        // callback in place.
        for (std::uint32_t offset : offsets)
            if (offset >= ring.size())
                return false;
        notifyOffsets = offsets;
        // NextPieceLength stops at the first offset at or past the cursor, which is the nearest
        // one only in sorted order.
        std::sort(notifyOffsets.begin(), notifyOffsets.end());
        notify = std::move(signal);
        return true;
    }

    void Feed() override
    {
        // The callback is copied under guard and called after its release, so it can use this
        // buffer without deadlock. Each passed offset gives its own call, and pending ones are
        // delivered even when playback has stopped.
        std::function<void()> signal;
        std::uint32_t passed = 0;
        {
            std::lock_guard<std::mutex> lock(guard);
            if (playing)
                FeedLocked(passed);
            passed += pendingSignals;
            pendingSignals = 0;
            signal = notify;
        }
        if (signal)
            for (std::uint32_t i = 0; i < passed; ++i)
                signal();
    }

private:
    struct Piece {
        ALuint name;
        std::uint32_t start, length;
    };

    std::uint32_t PositionLocked()
    {
        if (queued.empty())
            return playCursor;
        ALint state = SourceState(source);
        // A stopped voice reports offset 0 although it has played its whole queue, so the end of
        // the last piece is used.
        if (state == AL_STOPPED)
            return (queued.back().start + queued.back().length) % Size();
        ALint offset = 0;
        alGetSourcei(source, AL_BYTE_OFFSET, &offset);
        // The byte offset counts from the front of the queue, played pieces included, and pieces
        // follow one another round the ring. In a 16000-byte ring, a front piece at 12000 and
        // offset 5000 give 1000.
        return static_cast<std::uint32_t>((queued.front().start + static_cast<std::uint64_t>(std::max(offset, 0))) %
                                          Size());
    }

    // Takes back the pieces the device has played; counts the notifications they passed.
    void ReclaimPlayed(std::uint32_t* passed)
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !queued.empty(); ++i) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source, 1, &name);
            const Piece piece = queued.front();
            queued.pop_front();
            idle.push_back(name);
            playCursor = (piece.start + piece.length) % Size();
            if (passed)
                for (std::uint32_t offset : notifyOffsets)
                    if (offset >= piece.start && offset < piece.start + piece.length)
                        ++*passed;
        }
    }

    // The length of the next piece from the feed cursor: up to the ring's end and to just
    // past the next notification, so that it is given with the position past its offset.
    std::uint32_t NextPieceLength() const
    {
        std::uint32_t length = std::min<std::uint32_t>(pieceBytes, Size() - feedCursor);
        for (std::uint32_t offset : notifyOffsets)
            if (offset >= feedCursor) {
                // With 4-byte frames, cursor 0 and a notification at 4000, a longer piece is cut
                // to 4001 and rounds down to 4000. The next piece starts at 4000, where 1 rounds
                // to 0 and is raised to one frame, so the notification counts once those 4 bytes
                // have played.
                length = std::min(length, offset + 1 - feedCursor);
                break;
            }
        const std::uint32_t frame = layout.FrameBytes();
        return std::max(frame, length / frame * frame);
    }

    void FeedLocked(std::uint32_t& passed)
    {
        ReclaimPlayed(&passed);
        while (queued.size() < Depth && !idle.empty() && !fedToEnd) {
            const std::uint32_t length = std::min(NextPieceLength(), Size() - feedCursor);
            const ALuint name = idle.back();
            idle.pop_back();
            // The device takes a copy, so later writes to this part of the ring are not heard
            // until it is fed again.
            alBufferData(name, format, ring.data() + feedCursor, static_cast<ALsizei>(length),
                         static_cast<ALsizei>(layout.samplesPerSecond));
            alSourceQueueBuffers(source, 1, &name);
            queued.push_back(Piece{name, feedCursor, length});
            feedCursor += length;
            if (feedCursor >= Size()) {
                feedCursor = 0;
                fedToEnd = !looping;
            }
        }
        // A voice that runs dry stops by itself, so this both starts playback and picks it up
        // again after a late feed.
        if (SourceState(source) != AL_PLAYING) {
            if (!queued.empty())
                alSourcePlay(source);
            else if (fedToEnd)
                playing = false;  // a buffer played once has reached its end
        }
    }

    PcmLayout layout;
    ALenum format;
    std::vector<std::uint8_t> ring;
    ALuint source;
    std::uint32_t pieceBytes = 0;

    std::mutex guard;
    std::unique_lock<std::mutex> held;
    // What the caller asked for, not the device's state: it stays true while a voice that ran dry
    // waits for the next feed.
    bool playing = false;
    bool looping = false;
    bool fedToEnd = false;
    std::deque<Piece> queued;
    std::vector<ALuint> idle;
    std::uint32_t feedCursor = 0;
    std::uint32_t playCursor = 0;
    std::vector<std::uint32_t> notifyOffsets;
    std::function<void()> notify;
    std::uint32_t pendingSignals = 0;
};

}  // namespace

std::unique_ptr<SoundBuffer> MakeStaticBuffer(const PcmLayout& layout, std::uint32_t bytes)
{
    const ALenum format = AlFormat(layout);
    if (!format || layout.samplesPerSecond == 0)
        return nullptr;
    auto samples = std::make_shared<SharedSamples>();
    samples->layout = layout;
    samples->format = format;
    // Starts as silence: 8-bit PCM is unsigned around 0x80, 16-bit is signed around zero.
    samples->bytes.assign(bytes, layout.bitsPerSample == 8 ? 0x80 : 0x00);
    alGetError();
    alGenBuffers(1, &samples->name);
    if (alGetError() != AL_NO_ERROR) {
        samples->name = 0;
        return nullptr;
    }
    if (samples->WholeFrames() == 0 || !samples->Upload())
        return nullptr;
    const ALuint voice = NewSource();
    if (!voice)
        return nullptr;
    return std::make_unique<StaticBuffer>(samples, voice);
}

std::unique_ptr<SoundBuffer> MakeStreamedBuffer(const PcmLayout& layout, std::uint32_t bytes)
{
    const ALenum format = AlFormat(layout);
    // The ring must hold whole frames, because pieces are cut in frames up to its end. The format
    // check comes first, so a refused layout does not reach the modulo.
    if (!format || layout.samplesPerSecond == 0 || bytes % layout.FrameBytes() != 0)
        return nullptr;
    const ALuint voice = NewSource();
    if (!voice)
        return nullptr;
    auto buffer = std::make_unique<StreamedBuffer>(layout, format, bytes, voice);
    if (!buffer->Valid())
        return nullptr;
    return buffer;
}

}  // namespace platform
