/*
 * Keeps the listener's parameters in one DeferredSettings object and changes them by small edits.
 * Each setter hands settings.Set a function that touches only its own fields, so the others keep
 * their values. CommitDeferredSettings works on the shared list instead, which also reaches the 3D
 * buffers.
 */
#include "audio/SoundListener.h"

// The callback refers to the owner's unique_ptr, not to the output in it, so it follows a reopened
// device and answers false while there is none. That pointer must outlive the listener.
SoundListener::SoundListener(std::shared_ptr<SpatialCommits> list, const std::unique_ptr<platform::SoundOutput>& output)
    : commits(list), settings(list, [&output](const ListenerParameters& parameters) {
          return output && output->SetListener(parameters);
      })
{
}

AudioResult SoundListener::SetAllParameters(const ListenerParameters& parameters, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p = parameters; });
}

AudioResult SoundListener::SetPosition(float x, float y, float z, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p.position = {x, y, z}; });
}

AudioResult SoundListener::SetVelocity(float x, float y, float z, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p.velocity = {x, y, z}; });
}

AudioResult SoundListener::SetOrientation(const SoundVector& front, const SoundVector& top, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) {
        p.front = front;
        p.top = top;
    });
}

AudioResult SoundListener::SetDistanceFactor(float metresPerUnit, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p.distanceFactor = metresPerUnit; });
}

AudioResult SoundListener::SetRolloffFactor(float factor, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p.rolloffFactor = factor; });
}

AudioResult SoundListener::SetDopplerFactor(float factor, std::uint32_t apply)
{
    return settings.Set(apply, [&](ListenerParameters& p) { p.dopplerFactor = factor; });
}

AudioResult SoundListener::CommitDeferredSettings()
{
    return commits->CommitAll();
}
