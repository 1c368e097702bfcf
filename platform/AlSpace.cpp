#include "platform/AlSpace.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "platform/AlVoice.h"
#include "platform/SoundContextLock.h"

namespace platform::al {
namespace {

// The library's frame is right-handed with -z ahead; ours has +z ahead.
void SetVector(ALuint source, ALenum what, const SpaceVector& v)
{
    alSource3f(source, what, v.x, v.y, -v.z);
}

// The spatial voices, which take the listener's rolloff factor. Guarded by the sound context
// lock, as the library calls that use them are.
struct SpatialVoices {
    std::vector<ALuint> sources;
    float rolloff = 1.0f;
};

SpatialVoices& Voices()
{
    static SpatialVoices voices;
    return voices;
}

}  // namespace

bool MakeSpatial(ALuint source)
{
    SoundContextLock context;
    SpatialVoices& voices = Voices();
    voices.sources.push_back(source);
    alGetError();
    alSourcef(source, AL_ROLLOFF_FACTOR, voices.rolloff);
    if (alGetError() == AL_NO_ERROR && PlaceSource(source, VoicePlacement{}))
        return true;
    ForgetSpatial(source);
    return false;
}

void ForgetSpatial(ALuint source)
{
    SoundContextLock context;
    std::vector<ALuint>& sources = Voices().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void ForgetAllSpatial()
{
    SoundContextLock context;
    Voices().sources.clear();
}

bool PlaceSource(ALuint source, const VoicePlacement& placement)
{
    SoundContextLock context;
    alGetError();
    const bool disabled = placement.mode == VoiceMode::Disabled;
    alSourcei(source, AL_SOURCE_RELATIVE, placement.mode == VoiceMode::Normal ? AL_FALSE : AL_TRUE);
    // A disabled voice sits at the listener's head: no distance, no direction, no motion.
    SetVector(source, AL_POSITION, disabled ? SpaceVector{} : placement.position);
    SetVector(source, AL_VELOCITY, disabled ? SpaceVector{} : placement.velocity);
    SetVector(source, AL_DIRECTION, disabled ? SpaceVector{} : placement.coneOrientation);
    alSourcef(source, AL_CONE_INNER_ANGLE, static_cast<ALfloat>(placement.insideConeAngle));
    alSourcef(source, AL_CONE_OUTER_ANGLE, static_cast<ALfloat>(placement.outsideConeAngle));
    alSourcef(source, AL_CONE_OUTER_GAIN, GainOf(placement.coneOutsideVolume));
    alSourcef(source, AL_REFERENCE_DISTANCE, placement.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, placement.maxDistance);
    return alGetError() == AL_NO_ERROR;
}

bool PlaceListener(const ListenerPlacement& listener)
{
    SoundContextLock context;
    SpatialVoices& voices = Voices();
    voices.rolloff = listener.rolloffFactor;
    alGetError();
    const SpaceVector& p = listener.position;
    const SpaceVector& v = listener.velocity;
    const SpaceVector& f = listener.front;
    const SpaceVector& t = listener.top;
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, -v.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, t.x, t.y, -t.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alDopplerFactor(listener.dopplerFactor);
    // The library takes the speed of sound in units a second.
    alSpeedOfSound(std::min(SpeedOfSoundMetres / listener.distanceFactor, FLT_MAX));
    for (ALuint source : voices.sources)
        alSourcef(source, AL_ROLLOFF_FACTOR, listener.rolloffFactor);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace platform::al
