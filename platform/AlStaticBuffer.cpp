/*
 * Plays sounds whose samples are uploaded to the device whole. A buffer and its duplicates share
 * one block of memory and one device buffer, while each has its own voice with its own position,
 * volume, pan and rate. Writes made between Lock and Unlock go to the shared memory, and Unlock
 * uploads it again under all the attached voices. Where a method holds the samples' guard and the
 * origin lock together, it takes the guard first. Methods that touch a voice check that its
 * context still lives, and fail or do nothing once it has ended.
 */
#include "platform/AlBuffers.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/AlSpace.h"
#include "platform/AlVoice.h"
#include "platform/BufferReleases.h"
#include "platform/SoundOrigin.h"
#include "platform/SoundOutput.h"

namespace platform {
namespace {

using namespace al;

std::atomic<std::uint64_t> voicesStarted{0};

// Sample memory shared by a static buffer and its duplicates, with one device buffer.
struct SharedSamples {
    PcmLayout layout;
    ALenum format = 0;
    std::vector<std::uint8_t> bytes;
    ALuint name = 0;
    SoundOrigin origin;
    std::mutex guard;
    // The voices that have the device buffer attached. Upload must detach them all, so a voice is
    // listed from its attachment until its buffer is destroyed.
    std::vector<ALuint> voices;

    ~SharedSamples()
    {
        // Runs when the last duplicate lets go, after its voice has been detached. Device buffers
        // belong to the device rather than to a context, so the device is what must still live
        // here.
        const OriginLock live(origin);
        if (name && live.DeviceLives())
            alDeleteBuffers(1, &name);
    }

    std::uint32_t WholeFrames() const
    {
        // Rounds down to whole frames: 1003 bytes in frames of 4 give 1000. The odd bytes can be
        // written but are not uploaded or played.
        const std::uint32_t frame = layout.FrameBytes();
        return static_cast<std::uint32_t>(bytes.size()) / frame * frame;
    }

    // Hands the memory to the device; voices that play or pause go on where they were.
    bool Upload()
    {
        std::lock_guard<std::mutex> lock(guard);
        const OriginLock live(origin);
        if (!live.ContextLives())
            return false;
        struct Saved {
            ALint state, offset;
        };
        std::vector<Saved> saved;
        for (ALuint voice : voices) {
            // The offset has to be read before the stop below, since a stopped voice reports 0.
            Saved s{SourceState(voice), 0};
            alGetSourcei(voice, AL_BYTE_OFFSET, &s.offset);
            saved.push_back(s);
            alSourceStop(voice);
            // OpenAL refuses new data for a buffer that is still attached to a source.
            alSourcei(voice, AL_BUFFER, 0);
        }
        // Clears errors left by earlier calls, so that the check below speaks for the upload
        // alone.
        alGetError();
        alBufferData(name, format, bytes.data(), static_cast<ALsizei>(WholeFrames()),
                     static_cast<ALsizei>(layout.samplesPerSecond));
        const bool ok = alGetError() == AL_NO_ERROR;
        // Runs after a failed upload too, so no voice is left without its buffer. An offset set
        // before the play takes effect with it, and a voice can only be paused once it plays,
        // hence play and then pause.
        for (std::size_t i = 0; i < voices.size(); ++i) {
            alSourcei(voices[i], AL_BUFFER, static_cast<ALint>(name));
            if (saved[i].state == AL_PLAYING || saved[i].state == AL_PAUSED) {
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
    StaticBuffer(std::shared_ptr<SharedSamples> shared, ALuint voice, bool placed)
        : samples(std::move(shared)), source(voice), spatial(placed)
    {
        std::lock_guard<std::mutex> lock(samples->guard);
        const OriginLock live(samples->origin);
        if (!live.ContextLives())
            return;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(samples->name));
        samples->voices.push_back(source);
    }

    ~StaticBuffer() override
    {
        NoteBufferRelease(*this);
        {
            // Once the voice is off the list, an Upload through a duplicate no longer uses its
            // name, which is deleted below.
            std::lock_guard<std::mutex> lock(samples->guard);
            auto& voices = samples->voices;
            voices.erase(std::remove(voices.begin(), voices.end(), source), voices.end());
        }
        const OriginLock live(samples->origin);
        if (!live.ContextLives())
            return;  // the voice went with its context
        if (spatial)
            ForgetSpatial(source);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(samples->bytes.size()); }
    const PcmLayout& Layout() const override { return samples->layout; }

    bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first, std::uint32_t* firstBytes,
              std::uint8_t** second, std::uint32_t* secondBytes) override
    {
        // The pointers lead into the shared memory, so a write reaches every duplicate, but it is
        // heard only after an upload.
        return LockRange(samples->bytes, offset, bytes, first, firstBytes, second, secondBytes);
    }

    // Uploads all whole frames, not just the locked range.
    bool Unlock() override { return samples->Upload(); }

    bool IsOpen() const override { return OriginLock(samples->origin).ContextLives(); }

    bool Play(bool looping) override
    {
        const OriginLock live(samples->origin);
        if (!live.ContextLives())
            return false;
        // A voice that already plays keeps its looping setting and is not counted again.
        if (SourceState(source) == AL_PLAYING)
            return true;
        alGetError();
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        const bool ok = alGetError() == AL_NO_ERROR;
        // Counts real starts only: the voice must be playing after the call, not merely have
        // raised no error.
        if (ok && SourceState(source) == AL_PLAYING)
            ++voicesStarted;
        return ok;
    }

    bool Stop() override
    {
        const OriginLock live(samples->origin);
        if (!live.ContextLives())
            return false;
        // Pausing keeps the offset, so the next Play goes on from here. A voice that is not
        // playing is left as it is, and that counts as success.
        if (SourceState(source) == AL_PLAYING)
            alSourcePause(source);
        return true;
    }

    bool IsPlaying() override
    {
        const OriginLock live(samples->origin);
        return live.ContextLives() && SourceState(source) == AL_PLAYING;
    }

    bool SetPosition(std::uint32_t offset) override
    {
        // The limit is the uploaded length: with 1003 bytes in frames of 4, offsets 1000 to 1002
        // are refused.
        if (offset >= samples->WholeFrames())
            return false;
        const OriginLock live(samples->origin);
        if (!live.ContextLives())
            return false;
        alGetError();
        // A rewind makes the next Play start at the beginning, but it would silence a voice that
        // is playing, so that one is moved by its offset instead.
        if (offset == 0 && SourceState(source) != AL_PLAYING)
            alSourceRewind(source);
        else
            alSourcei(source, AL_BYTE_OFFSET, static_cast<ALint>(offset));
        return alGetError() == AL_NO_ERROR;
    }

    bool GetPosition(std::uint32_t& offset) override
    {
        ALint at = 0;
        {
            const OriginLock live(samples->origin);
            if (!live.ContextLives())
                return false;
            alGetSourcei(source, AL_BYTE_OFFSET, &at);
        }
        offset = static_cast<std::uint32_t>(std::max(at, 0));
        return true;
    }

    bool SetVolume(std::int32_t volume) override
    {
        const OriginLock live(samples->origin);
        return live.ContextLives() && SetVolumeOf(source, volume);
    }
    bool SetPan(std::int32_t pan) override
    {
        const OriginLock live(samples->origin);
        // Panning works by moving the source, which would undo the placement of a spatial voice.
        return !spatial && live.ContextLives() && SetPanOf(source, pan);
    }
    bool SetFrequency(std::uint32_t rate) override
    {
        const OriginLock live(samples->origin);
        if (!live.ContextLives() || !SetFrequencyOf(source, samples->layout, rate))
            return false;
        // Stored only once the device has taken it. A rate of 0 goes back to the layout's, both in
        // pitch and in GetFrequency.
        frequency = rate;
        return true;
    }
    std::uint32_t GetFrequency() const override { return frequency ? frequency : samples->layout.samplesPerSecond; }

    bool IsSpatial() const override { return spatial; }
    bool Place(const VoicePlacement& placement) override
    {
        const OriginLock live(samples->origin);
        return spatial && live.ContextLives() && PlaceSource(source, placement);
    }

    // A duplicate of a spatial buffer is spatial, at the default placement.
    std::unique_ptr<SoundBuffer> Duplicate() override { return MakeVoice(samples, spatial); }

    // Gives the samples a new voice. Volume, pan and rate are not passed in, so a duplicate starts
    // with the defaults.
    static std::unique_ptr<SoundBuffer> MakeVoice(std::shared_ptr<SharedSamples> shared, bool placed)
    {
        const ALuint voice = NewSource(shared->origin);
        if (!voice)
            return nullptr;
        // Copied because shared is moved from on the next line.
        const SoundOrigin origin = shared->origin;
        // From here the buffer owns the voice, and dropping the buffer deletes it.
        auto buffer = std::make_unique<StaticBuffer>(std::move(shared), voice, placed);
        bool made = false;
        {
            const OriginLock live(origin);
            made = live.ContextLives() && (!placed || MakeSpatial(voice));
        }
        if (!made)
            return nullptr;  // destroyed outside the lock: the buffer takes the samples' guard first
        return buffer;
    }

    bool SetNotifications(const std::vector<std::uint32_t>&, std::function<void()>) override { return false; }

private:
    std::shared_ptr<SharedSamples> samples;
    ALuint source;
    bool spatial;
    std::uint32_t frequency = 0;  // 0: the layout's
};

}  // namespace

std::uint64_t StaticVoicesStarted()
{
    return voicesStarted.load();
}

std::unique_ptr<SoundBuffer> MakeStaticBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial,
                                              const SoundOrigin& origin)
{
    const ALenum format = FormatOf(layout);
    // OpenAL does not place stereo sound in space, so spatial buffers must be mono. The sample
    // rate is a divisor in SetFrequencyOf and may not be 0.
    if (!format || layout.samplesPerSecond == 0 || (spatial && layout.channels != 1))
        return nullptr;
    auto samples = std::make_shared<SharedSamples>();
    samples->layout = layout;
    samples->format = format;
    samples->origin = origin;
    // Fills with silence: 8-bit samples are unsigned with their middle at 0x80, 16-bit ones are
    // signed around 0.
    samples->bytes.assign(bytes, layout.bitsPerSample == 8 ? 0x80 : 0x00);
    {
        // The lock ends with this block because Upload takes the guard before it.
        const OriginLock live(origin);
        if (!live.ContextLives())
            return nullptr;
        alGetError();
        alGenBuffers(1, &samples->name);
        if (alGetError() != AL_NO_ERROR) {
            // A name of 0 tells the destructor that there is nothing to delete.
            samples->name = 0;
            return nullptr;
        }
    }
    if (samples->WholeFrames() == 0 || !samples->Upload())
        return nullptr;
    return StaticBuffer::MakeVoice(std::move(samples), spatial);
}

}  // namespace platform
