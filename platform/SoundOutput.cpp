#include "platform/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/AlBuffers.h"
#include "platform/AlSpace.h"
#include "platform/SoundContextLock.h"
#include "platform/SoundFeed.h"
#include "platform/SoundOrigin.h"

namespace platform {
namespace {

std::atomic<bool> useLoopback{false};
std::atomic<bool> outputOpen{false};
std::atomic<bool> headRelatedLoopback{false};
std::mutex loopbackGuard;
ALCdevice* loopbackDevice = nullptr;

constexpr std::uint32_t DefaultRate = 44100;

// The calls that drop a context, made only by library_lifetime::DestroyContext.
struct ContextDropCalls {
    static bool IsCurrent(ALCcontext* context) { return alcGetCurrentContext() == context; }
    static void Uncurrent() { alcMakeContextCurrent(nullptr); }
    static void Destroy(ALCcontext* context) { alcDestroyContext(context); }
};

}  // namespace

// Destroying a context stops the library's mixing of it, which synchronises with the call in
// ways the thread sanitizer cannot see. Its reports of this call are excused by this function's
// name (tests/audio/tsan.supp): it makes no other call. A report names a call into the
// uninstrumented library after the caller of the function that makes it, hence the calls
// through ContextDropCalls; an external name, so that reports give it whole.
namespace library_lifetime {

void DestroyContext(ALCcontext* context)
{
    if (ContextDropCalls::IsCurrent(context))
        ContextDropCalls::Uncurrent();
    ContextDropCalls::Destroy(context);
}

}  // namespace library_lifetime

namespace {

// A context made current on the device; null when either fails.
ALCcontext* StartContext(ALCdevice* device, const ALCint* attributes)
{
    ALCcontext* made = alcCreateContext(device, attributes);
    if (made && !alcMakeContextCurrent(made)) {
        library_lifetime::DestroyContext(made);
        made = nullptr;
    }
    return made;
}

}  // namespace

void UseLoopbackOutput(bool on)
{
    useLoopback.store(on);
}

bool SoundOutput::IsOpen()
{
    return outputOpen.load();
}

std::unique_ptr<SoundOutput> SoundOutput::Open()
{
    std::unique_ptr<SoundOutput> output(new SoundOutput);
    ALCdevice* opened = nullptr;
    if (useLoopback.load()) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        opened = open ? open(nullptr) : nullptr;
        output->loopback = true;
    } else {
        opened = alcOpenDevice(nullptr);
    }
    if (!opened)
        return nullptr;
    output->device = opened;
    output->origin.device = CurrentOrigin::NewNumber();
    // A device mixes at its own rate until told otherwise; a loopback device must be told.
    if (!output->MakeContext(output->loopback ? DefaultRate : 0))
        return nullptr;
    if (output->loopback) {
        std::lock_guard<std::mutex> lock(loopbackGuard);
        loopbackDevice = opened;
    }
    outputOpen.store(true);
    return output;
}

SoundOutput::~SoundOutput()
{
    auto* openDevice = static_cast<ALCdevice*>(device);
    if (context) {
        outputOpen.store(false);
        EndContext();
    }
    if (openDevice) {
        {
            std::lock_guard<std::mutex> lock(loopbackGuard);
            if (loopbackDevice == openDevice)
                loopbackDevice = nullptr;
        }
        const SoundContextLock lock;
        alcCloseDevice(openDevice);
        if (CurrentOrigin::Get().device == origin.device)
            CurrentOrigin::Set(SoundOrigin{});
    }
}

void SoundOutput::EndContext()
{
    const SoundContextLock lock;
    library_lifetime::DestroyContext(static_cast<ALCcontext*>(context));
    context = nullptr;
    // Its voices went with it: no listener may set the rolloff of sources that are gone.
    if (CurrentOrigin::Get().context == origin.context) {
        al::ForgetAllSpatial();
        CurrentOrigin::Set(SoundOrigin{0, origin.device});
    }
}

bool SoundOutput::MakeContext(std::uint32_t samplesPerSecond)
{
    auto* openDevice = static_cast<ALCdevice*>(device);
    const SoundContextLock lock;  // no call may meet a context being replaced
    if (context)
        EndContext();
    std::vector<ALCint> attributes;
    if (samplesPerSecond != 0)
        attributes.insert(attributes.end(), {ALC_FREQUENCY, static_cast<ALCint>(samplesPerSecond)});
    if (loopback) {
        // Float output: samples come back exactly, without dither.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_HRTF_SOFT,
                                             headRelatedLoopback.load() ? ALC_TRUE : ALC_FALSE});
        if (alcIsExtensionPresent(openDevice, "ALC_SOFT_output_limiter"))
            attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    context = StartContext(openDevice, attributes.data());
    if (!context)
        return false;
    origin.context = CurrentOrigin::NewNumber();
    CurrentOrigin::Set(origin);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A context whose listener is not the output's would misplace every spatial voice.
    if (!al::PlaceListener(listener)) {
        EndContext();
        return false;
    }
    ALCint mixing = 0;
    alcGetIntegerv(openDevice, ALC_FREQUENCY, 1, &mixing);
    rate = mixing > 0 ? static_cast<std::uint32_t>(mixing) : samplesPerSecond;
    return true;
}

bool SoundOutput::SetFormat(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample)
{
    if (channels == 0 || samplesPerSecond == 0 || (bitsPerSample != 8 && bitsPerSample != 16))
        return false;
    if (samplesPerSecond == rate)
        return true;
    outputOpen.store(false);
    const bool made = MakeContext(samplesPerSecond) || MakeContext(loopback ? DefaultRate : 0);
    outputOpen.store(made);
    return made;
}

std::unique_ptr<SoundBuffer> SoundOutput::CreateBuffer(const PcmLayout& layout, std::uint32_t bytes, bool streamed,
                                                      bool spatial)
{
    SoundOrigin made;
    {
        const SoundContextLock lock;
        if (!context || bytes == 0)
            return nullptr;
        made = origin;
    }
    return streamed ? MakeStreamedBuffer(layout, bytes, spatial, made) : MakeStaticBuffer(layout, bytes, spatial, made);
}

bool SoundOutput::SetListener(const ListenerPlacement& placement)
{
    const SoundContextLock lock;
    if (!context || !al::PlaceListener(placement))
        return false;
    listener = placement;
    return true;
}

bool SoundOutput::HeadRelatedOutput() const
{
    auto* openDevice = static_cast<ALCdevice*>(device);
    if (!openDevice || !alcIsExtensionPresent(openDevice, "ALC_SOFT_HRTF"))
        return false;
    ALCint hrtf = ALC_FALSE;
    alcGetIntegerv(openDevice, ALC_HRTF_SOFT, 1, &hrtf);
    return hrtf == ALC_TRUE;
}

void UseHeadRelatedLoopback(bool on)
{
    headRelatedLoopback.store(on);
}

bool RenderLoopback(float* out, std::uint32_t frames)
{
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render)
        return false;
    // Slices short enough that no stream runs dry between two feeds.
    constexpr std::uint32_t Slice = 256;
    for (std::uint32_t done = 0; done < frames;) {
        FeedAll();
        const std::uint32_t step = std::min(Slice, frames - done);
        {
            std::lock_guard<std::mutex> lock(loopbackGuard);
            if (!loopbackDevice)
                return false;
            render(loopbackDevice, out + 2 * static_cast<std::size_t>(done), static_cast<ALCsizei>(step));
        }
        done += step;
    }
    FeedAll();
    return true;
}

}  // namespace platform
