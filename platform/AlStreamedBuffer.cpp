/*
 * Streams a ring of samples through a few device buffers queued on one voice. Play and SetPosition
 * queue the first pieces on the caller's thread; later calls of Feed take back what was played,
 * refill it and give the signals that fell due. A piece is copied from the ring when it is queued,
 * so a later write to that stretch is heard only the next time it is fed. Locks are taken in the
 * order signalGuard, guard, origin lock. The device names move between idle and queued, which
 * together hold them all.
 */
#include "platform/AlBuffers.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/AlSpace.h"
#include "platform/AlVoice.h"
#include "platform/BufferReleases.h"
#include "platform/SoundFeed.h"
#include "platform/SoundOrigin.h"

namespace platform {
namespace {

using namespace al;

// A circular buffer played by a voice fed with short pieces of it on the feed thread. The
// play position is the end of what the device has played; notifications are given as it
// passes their offsets.
class StreamedBuffer final : public SoundBuffer, public SoundFeedable {
public:
    // With pieces of at most a 25th of a second, up to 160 ms of sound is queued at the layout's
    // rate. That is how late the feed may come before the voice runs dry.
    static constexpr std::size_t Depth = 4;

    StreamedBuffer(const PcmLayout& pcm, ALenum alFormat, std::uint32_t bytes, ALuint voice, bool placed,
                   const SoundOrigin& made)
        : layout(pcm), format(alFormat), ring(bytes), source(voice), spatial(placed), origin(made)
    {
        const std::uint32_t frame = layout.FrameBytes();
        // At 44100 samples a second and 4 bytes a frame this is 1764 * 4 = 7056 bytes. Dividing
        // first keeps it a multiple of the frame; rates below 25 would give 0, so one frame is the
        // least.
        pieceBytes = std::max<std::uint32_t>(frame, layout.samplesPerSecond / 25 * frame);
        idle.resize(Depth);
        {
            const OriginLock live(origin);
            if (live.ContextLives()) {
                alGetError();
                alGenBuffers(static_cast<ALsizei>(Depth), idle.data());
                generated = alGetError() == AL_NO_ERROR;
            }
        }
        // Comes last because Feed may be called from here on. Until Play it queues nothing.
        RegisterFeed(this);
    }

    ~StreamedBuffer() override
    {
        NoteBufferRelease(*this);
        // Must come before the voice and the pieces go, so that Feed does not run on them, and
        // before the origin lock is taken.
        UnregisterFeed(this);
        const OriginLock live(origin);
        if (live.ContextLives()) {
            if (spatial)
                ForgetSpatial(source);
            alSourceStop(source);
            // Empties the queue of the stopped voice, as the device refuses to delete buffers that
            // a source still holds.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        for (const Piece& piece : queued)
            idle.push_back(piece.name);
        // The names outlive the context, so they are deleted whenever the device lives, even if
        // the voice has already gone.
        if (generated && live.DeviceLives())
            alDeleteBuffers(static_cast<ALsizei>(idle.size()), idle.data());
    }

    // Meant for just after construction: once pieces are queued, idle is shorter than Depth.
    bool Valid() const { return generated && idle.size() == Depth; }

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(ring.size()); }
    const PcmLayout& Layout() const override { return layout; }

    bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first, std::uint32_t* firstBytes,
              std::uint8_t** second, std::uint32_t* secondBytes) override
    {
        // A refused range releases the lock on return. After a successful Lock the same thread has
        // to call Unlock before Play, Stop or any other method that takes guard, or it would wait
        // for itself.
        std::unique_lock<std::mutex> lock(guard);
        if (!LockRange(ring, offset, bytes, first, firstBytes, second, secondBytes))
            return false;
        held = std::move(lock);  // the feed waits until Unlock
        return true;
    }

    bool Unlock() override
    {
        // Fails without a preceding Lock. Nothing is uploaded here; the feed picks the changes up
        // as it reaches them.
        if (!held.owns_lock())
            return false;
        held.unlock();
        return true;
    }

    bool IsOpen() const override { return OriginLock(origin).ContextLives(); }

    bool Play(bool loop) override
    {
        std::lock_guard<std::mutex> lock(guard);
        const OriginLock live(origin);
        if (!live.ContextLives())
            return false;
        // A second Play changes nothing, not even looping.
        if (playing)
            return true;
        looping = loop;
        playing = true;
        // A buffer that was played once to its end starts over. After a Stop partway the queue
        // still holds pieces, and play goes on from there.
        if (fedToEnd && queued.empty()) {
            fedToEnd = false;
            feedCursor = playCursor = 0;
        }
        if (SourceState(source) == AL_PAUSED)
            alSourcePlay(source);
        std::uint32_t passed = 0;
        FeedLocked(passed);
        // Only counted here, since guard is held; the next Feed gives the signals.
        pendingSignals += passed;
        return true;
    }

    bool Stop() override
    {
        std::lock_guard<std::mutex> signalling(signalGuard);  // waits for signals being given
        std::lock_guard<std::mutex> lock(guard);
        const OriginLock live(origin);
        if (!live.ContextLives())
            return false;
        // Pausing keeps the queue and the offset in it for the next Play.
        if (playing && SourceState(source) == AL_PLAYING)
            alSourcePause(source);
        playing = false;
        pendingSignals = 0;
        return true;
    }

    bool IsPlaying() override
    {
        std::lock_guard<std::mutex> lock(guard);
        // Goes by the flag, not by the device, so a voice that has run dry for a moment still
        // counts as playing. For a buffer played once, the flag falls when a feed finds all its
        // pieces played.
        return playing && OriginLock(origin).ContextLives();
    }

    bool SetPosition(std::uint32_t offset) override
    {
        std::lock_guard<std::mutex> signalling(signalGuard);
        std::lock_guard<std::mutex> lock(guard);
        const OriginLock live(origin);
        if (offset >= ring.size() || !live.ContextLives())
            return false;
        pendingSignals = 0;  // passed before the jump
        // Stopping marks the queued pieces as processed; OpenAL does not unqueue them otherwise.
        alSourceStop(source);
        // No count is passed, because the stop also marks pieces that were never heard, and their
        // notifications must not be given.
        ReclaimPlayed(nullptr);
        for (const Piece& piece : queued) {
            ALuint name = piece.name;
            alSourceUnqueueBuffers(source, 1, &name);
            idle.push_back(piece.name);
        }
        queued.clear();
        // Rounds down to a frame, 1003 to 1000 with frames of 4 bytes, because starting inside a
        // frame would mix up bytes and channels.
        const std::uint32_t aligned = offset / layout.FrameBytes() * layout.FrameBytes();
        feedCursor = playCursor = aligned;
        fedToEnd = false;
        // Refills and restarts the voice at once instead of leaving a gap until the next Feed.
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
        const OriginLock live(origin);
        if (!live.ContextLives())
            return false;
        offset = PositionLocked();
        return true;
    }

    bool SetVolume(std::int32_t volume) override
    {
        const OriginLock live(origin);
        return live.ContextLives() && SetVolumeOf(source, volume);
    }
    bool SetPan(std::int32_t pan) override
    {
        const OriginLock live(origin);
        return !spatial && live.ContextLives() && SetPanOf(source, pan);
    }
    bool SetFrequency(std::uint32_t rate) override
    {
        const OriginLock live(origin);
        if (!live.ContextLives() || !SetFrequencyOf(source, layout, rate))
            return false;
        frequency = rate;
        return true;
    }
    std::uint32_t GetFrequency() const override { return frequency ? frequency : layout.samplesPerSecond; }
    bool IsSpatial() const override { return spatial; }
    bool Place(const VoicePlacement& placement) override
    {
        const OriginLock live(origin);
        return spatial && live.ContextLives() && PlaceSource(source, placement);
    }
    std::unique_ptr<SoundBuffer> Duplicate() override { return nullptr; }

    bool SetNotifications(const std::vector<std::uint32_t>& offsets, std::function<void()> signal) override
    {
        std::lock_guard<std::mutex> lock(guard);
        // One offset out of range refuses the whole list and leaves the old one in force.
        for (std::uint32_t offset : offsets)
            if (offset >= ring.size())
                return false;
        notifyOffsets = offsets;
        // NextPieceLength relies on the order. Pieces already queued were cut for the old list, so
        // a new offset inside one is counted only when that whole piece has been played.
        std::sort(notifyOffsets.begin(), notifyOffsets.end());
        notify = std::move(signal);
        return true;
    }

    // Signals are given outside the buffer's lock, so that the signalled thread may use the
    // buffer; Stop and SetPosition wait for them, and none from before either is given after.
    void Feed() override
    {
        std::lock_guard<std::mutex> signalling(signalGuard);
        std::function<void()> signal;
        std::uint32_t passed = 0;
        {
            std::lock_guard<std::mutex> lock(guard);
            if (playing)
                FeedLocked(passed);
            passed += pendingSignals;
            pendingSignals = 0;
            // Copied under guard, so that SetNotifications can replace the function while the copy
            // is being called.
            signal = notify;
        }
        // signalGuard is still held here, so the function must not call Stop or SetPosition on
        // this buffer itself; it may wake another thread that does.
        if (signal)
            for (std::uint32_t i = 0; i < passed; ++i)
                signal();
    }

private:
    // A stretch of the ring, in bytes, held by one device buffer. It never runs over the ring's
    // end.
    struct Piece {
        ALuint name;
        std::uint32_t start, length;
    };

    // The caller holds guard. With nothing queued the position is where the last piece taken back
    // ended; on a stopped voice, the end of the last piece queued.
    std::uint32_t PositionLocked()
    {
        if (queued.empty())
            return playCursor;
        const SoundContextLock context;
        ALint state = SourceState(source);
        if (state == AL_STOPPED)
            return (queued.back().start + queued.back().length) % Size();
        ALint offset = 0;
        alGetSourcei(source, AL_BYTE_OFFSET, &offset);
        // The device counts from the start of its oldest queued piece. In a ring of 16000 bytes, a
        // piece from 14112 and an offset of 3000 give 17112, which wraps to 1112.
        return static_cast<std::uint32_t>((queued.front().start + static_cast<std::uint64_t>(std::max(offset, 0))) %
                                          Size());
    }

    // Takes back the pieces the device has played; counts the notifications they passed.
    void ReclaimPlayed(std::uint32_t* passed)
    {
        const SoundContextLock context;
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !queued.empty(); ++i) {
            ALuint name = 0;
            // OpenAL gives buffers back oldest first, which matches the front of queued.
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
        // With the cursor at 7056, pieces of 7056, frames of 4 and a notification at 8000, the
        // limit is 945 bytes, rounded down to 944. That piece ends at 8000, and the next is the
        // single frame that holds the offset, so the signal follows right behind it.
        std::uint32_t length = std::min<std::uint32_t>(pieceBytes, Size() - feedCursor);
        for (std::uint32_t offset : notifyOffsets)
            if (offset >= feedCursor) {
                length = std::min(length, offset + 1 - feedCursor);
                break;
            }
        const std::uint32_t frame = layout.FrameBytes();
        return std::max(frame, length / frame * frame);
    }

    void FeedLocked(std::uint32_t& passed)
    {
        const OriginLock live(origin);
        if (!live.ContextLives())
            return;
        // Frees names for the loop below. It must also precede the play at the end, since a
        // stopped voice starts again from the head of its queue and would repeat old pieces.
        ReclaimPlayed(&passed);
        while (queued.size() < Depth && !idle.empty() && !fedToEnd) {
            const std::uint32_t length = std::min(NextPieceLength(), Size() - feedCursor);
            const ALuint name = idle.back();
            idle.pop_back();
            alBufferData(name, format, ring.data() + feedCursor, static_cast<ALsizei>(length),
                         static_cast<ALsizei>(layout.samplesPerSecond));
            alSourceQueueBuffers(source, 1, &name);
            queued.push_back(Piece{name, feedCursor, length});
            feedCursor += length;
            if (feedCursor >= Size()) {
                feedCursor = 0;
                // Ends the loop for a buffer played once; a looping one is fed on from the ring's
                // start.
                fedToEnd = !looping;
            }
        }
        // True on the first start, and again when the voice ran dry before this feed.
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
    bool spatial;
    SoundOrigin origin;
    std::uint32_t frequency = 0;  // 0: the layout's
    std::uint32_t pieceBytes = 0;
    bool generated = false;

    std::mutex signalGuard;  // held while signals are given; taken before guard
    std::mutex guard;
    std::unique_lock<std::mutex> held;
    bool playing = false;
    bool looping = false;
    // The last piece of a single play has been queued, though perhaps not yet heard.
    bool fedToEnd = false;
    std::deque<Piece> queued;
    std::vector<ALuint> idle;
    // The next byte to copy; it runs ahead of playCursor by what is queued.
    std::uint32_t feedCursor = 0;
    std::uint32_t playCursor = 0;
    std::vector<std::uint32_t> notifyOffsets;
    std::function<void()> notify;
    std::uint32_t pendingSignals = 0;
};

}  // namespace

std::unique_ptr<SoundBuffer> MakeStreamedBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial,
                                                const SoundOrigin& origin)
{
    const ALenum format = FormatOf(layout);
    // A ring of whole frames lets a piece end exactly at the ring's end, so no frame is split by
    // the wrap.
    if (!format || layout.samplesPerSecond == 0 || bytes % layout.FrameBytes() != 0 ||
        (spatial && layout.channels != 1))
        return nullptr;
    const ALuint voice = NewSource(origin);
    if (!voice)
        return nullptr;
    // The buffer owns the voice from here and deletes it if a later step fails.
    auto buffer = std::make_unique<StreamedBuffer>(layout, format, bytes, voice, spatial, origin);
    bool made = false;
    {
        const OriginLock live(origin);
        made = buffer->Valid() && live.ContextLives() && (!spatial || MakeSpatial(voice));
    }
    if (!made)
        return nullptr;  // destroyed outside the lock: the feed's lock comes first
    return buffer;
}

}  // namespace platform
