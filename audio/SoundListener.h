#pragma once

#include <cstdint>
#include <memory>

#include "audio/AudioResult.h"
#include "audio/DeferredSettings.h"
#include "audio/Sound3D.h"
#include "platform/SoundOutput.h"

// The one listener of a sound device: where 3D buffers are heard from. Each change takes
// effect at once or, with apply3d::Deferred, at the next CommitDeferredSettings, which also
// commits the deferred settings of every 3D buffer of the device. The getters give the
// settings in effect. Engine thread only.
class SoundListener {
public:
    // Applies its settings to the output the device has open at the time.
    SoundListener(std::shared_ptr<SpatialCommits> commits, const std::unique_ptr<platform::SoundOutput>& output);

    const ListenerParameters& GetAllParameters() const { return settings.Current(); }
    SoundVector GetPosition() const { return settings.Current().position; }
    SoundVector GetVelocity() const { return settings.Current().velocity; }
    SoundVector GetFront() const { return settings.Current().front; }
    SoundVector GetTop() const { return settings.Current().top; }
    float GetDistanceFactor() const { return settings.Current().distanceFactor; }
    float GetRolloffFactor() const { return settings.Current().rolloffFactor; }
    float GetDopplerFactor() const { return settings.Current().dopplerFactor; }

    AudioResult SetAllParameters(const ListenerParameters& parameters, std::uint32_t apply);
    AudioResult SetPosition(float x, float y, float z, std::uint32_t apply);
    AudioResult SetVelocity(float x, float y, float z, std::uint32_t apply);
    AudioResult SetOrientation(const SoundVector& front, const SoundVector& top, std::uint32_t apply);
    AudioResult SetDistanceFactor(float metresPerUnit, std::uint32_t apply);
    AudioResult SetRolloffFactor(float factor, std::uint32_t apply);
    AudioResult SetDopplerFactor(float factor, std::uint32_t apply);
    AudioResult CommitDeferredSettings();

    // A new device starts with the default listener; deferred settings are dropped.
    void Reset() { settings.Reset(); }

private:
    std::shared_ptr<SpatialCommits> commits;
    DeferredSettings<ListenerParameters> settings;
};
