/*
 * Turns layouts, volumes, pans and rates into settings of one OpenAL source, and splits a range of
 * circular memory in two. The setters clear any earlier error before their call, so the result
 * they return speaks for that call alone.
 */
#include "platform/AlVoice.h"

#include <algorithm>
#include <cmath>

namespace platform::al {

ALenum FormatOf(const PcmLayout& layout)
{
    if (layout.bitsPerSample == 8)
        return layout.channels == 1 ? AL_FORMAT_MONO8 : layout.channels == 2 ? AL_FORMAT_STEREO8 : 0;
    if (layout.bitsPerSample == 16)
        return layout.channels == 1 ? AL_FORMAT_MONO16 : layout.channels == 2 ? AL_FORMAT_STEREO16 : 0;
    return 0;
}

ALint SourceState(ALuint source)
{
    const SoundContextLock context;
    // Stays as it is if the query fails, so an unknown source reads as not playing.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

ALuint NewSource(const SoundOrigin& origin)
{
    const OriginLock live(origin);
    if (!live.ContextLives())
        return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // At the listener's head wherever the listener goes, until it is made spatial.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Without the extension the setting would only raise an error.
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
}

bool SetVolumeOf(ALuint source, std::int32_t volume)
{
    const SoundContextLock context;
    alGetError();
    alSourcef(source, AL_GAIN, GainOf(volume));
    return alGetError() == AL_NO_ERROR;
}

bool SetPanOf(ALuint source, std::int32_t pan)
{
    const float x = static_cast<float>(std::clamp(pan, -10000, 10000)) / 10000.0f;
    const SoundContextLock context;
    alGetError();
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Puts the voice on a half circle of radius 1 in front of the listener: a pan of 6000 gives x
    // = 0.6 and z = -0.8. The distance stays the same, so panning does not change the attenuation,
    // and the clamp keeps the root's argument from going negative.
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    return alGetError() == AL_NO_ERROR;
}

bool SetFrequencyOf(ALuint source, const PcmLayout& layout, std::uint32_t samplesPerSecond)
{
    const float pitch =
        samplesPerSecond == 0 ? 1.0f : static_cast<float>(samplesPerSecond) / static_cast<float>(layout.samplesPerSecond);
    const SoundContextLock context;
    alGetError();
    // A rate of 44100 on a 22050 layout gives a pitch of 2. Extreme rates are clamped, not
    // refused.
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 100.0f));
    return alGetError() == AL_NO_ERROR;
}

bool LockRange(std::vector<std::uint8_t>& memory, std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first,
               std::uint32_t* firstBytes, std::uint8_t** second, std::uint32_t* secondBytes)
{
    const auto size = static_cast<std::uint32_t>(memory.size());
    // With no more than size bytes, a range wraps once at most. In 1000 bytes, 300 from offset 900
    // become 100 at 900 and 200 at the start.
    if (!first || !firstBytes || offset >= size || bytes > size)
        return false;
    const std::uint32_t head = std::min(bytes, size - offset);
    *first = memory.data() + offset;
    *firstBytes = head;
    if (second)
        *second = head < bytes ? memory.data() : nullptr;
    if (secondBytes)
        *secondBytes = bytes - head;
    return true;
}

ALfloat GainOf(std::int32_t volume)
{
    const double clamped = std::clamp(volume, -10000, 0);
    // Hundredths of a decibel become a factor: -2000 is -20 dB, a gain of 0.1. The lowest volume
    // gives exactly 0 where the formula would leave 0.00001.
    return static_cast<ALfloat>(clamped <= -10000 ? 0.0 : std::pow(10.0, clamped / 2000.0));
}

}  // namespace platform::al
