#pragma once

#include <cstdint>
#include <memory>

#include "audio/AudioResult.h"
#include "audio/DeferredSettings.h"
#include "audio/Sound3D.h"
#include "platform/SoundBuffer.h"

// The 3D settings of one buffer of a clip made with the 3D flag: where it sounds from around
// the listener. Each change takes effect at once or, with apply3d::Deferred, at the listener's
// next commit. The getters give the settings in effect. Belongs to its clip; engine thread only.
class SoundBuffer3D {
public:
    SoundBuffer3D(platform::SoundBuffer& buffer, std::shared_ptr<SpatialCommits> commits);

    const Sound3DParameters& GetAllParameters() const { return settings.Current(); }
    SoundVector GetPosition() const { return settings.Current().position; }
    SoundVector GetVelocity() const { return settings.Current().velocity; }
    float GetMinDistance() const { return settings.Current().minDistance; }
    float GetMaxDistance() const { return settings.Current().maxDistance; }
    std::uint32_t GetInsideConeAngle() const { return settings.Current().insideConeAngle; }
    std::uint32_t GetOutsideConeAngle() const { return settings.Current().outsideConeAngle; }
    SoundVector GetConeOrientation() const { return settings.Current().coneOrientation; }
    std::int32_t GetConeOutsideVolume() const { return settings.Current().coneOutsideVolume; }
    Sound3DMode GetMode() const { return settings.Current().mode; }

    AudioResult SetAllParameters(const Sound3DParameters& parameters, std::uint32_t apply);
    AudioResult SetPosition(float x, float y, float z, std::uint32_t apply);
    AudioResult SetVelocity(float x, float y, float z, std::uint32_t apply);
    AudioResult SetMinDistance(float distance, std::uint32_t apply);
    AudioResult SetMaxDistance(float distance, std::uint32_t apply);
    AudioResult SetConeAngles(std::uint32_t inside, std::uint32_t outside, std::uint32_t apply);
    AudioResult SetConeOrientation(float x, float y, float z, std::uint32_t apply);
    AudioResult SetConeOutsideVolume(std::int32_t volume, std::uint32_t apply);
    AudioResult SetMode(Sound3DMode mode, std::uint32_t apply);

    platform::SoundBuffer& Buffer() const { return buffer; }

private:
    platform::SoundBuffer& buffer;
    DeferredSettings<Sound3DParameters> settings;
};
