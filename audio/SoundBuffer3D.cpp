/*
 * Changes the 3D placement of one sound buffer. Each setter wraps its new values in a small
 * function for DeferredSettings, which runs it on a copy, validates the whole set and then either
 * places the buffer at once or waits for the commit.
 */
#include "audio/SoundBuffer3D.h"

// The function stored in settings captures this and runs again at later commits, so the object
// must stay at its address.
SoundBuffer3D::SoundBuffer3D(platform::SoundBuffer& placed, std::shared_ptr<SpatialCommits> commits)
    : buffer(placed), settings(std::move(commits), [this](const Sound3DParameters& p) { return buffer.Place(p); })
{
}

AudioResult SoundBuffer3D::SetAllParameters(const Sound3DParameters& parameters, std::uint32_t apply)
{
    // Replaces every field, so an immediate call also overwrites whatever was still waiting.
    return settings.Set(apply, [&](Sound3DParameters& p) { p = parameters; });
}

AudioResult SoundBuffer3D::SetPosition(float x, float y, float z, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.position = {x, y, z}; });
}

AudioResult SoundBuffer3D::SetVelocity(float x, float y, float z, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.velocity = {x, y, z}; });
}

AudioResult SoundBuffer3D::SetMinDistance(float distance, std::uint32_t apply)
{
    // Deferred changes add up: a deferred position followed by a deferred minimum distance reaches
    // the device in one Place call.
    return settings.Set(apply, [&](Sound3DParameters& p) { p.minDistance = distance; });
}

AudioResult SoundBuffer3D::SetMaxDistance(float distance, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.maxDistance = distance; });
}

AudioResult SoundBuffer3D::SetConeAngles(std::uint32_t inside, std::uint32_t outside, std::uint32_t apply)
{
    // Both angles form one change, so 30 and 361 are refused together and the inside angle keeps
    // its value too.
    return settings.Set(apply, [&](Sound3DParameters& p) {
        p.insideConeAngle = inside;
        p.outsideConeAngle = outside;
    });
}

AudioResult SoundBuffer3D::SetConeOrientation(float x, float y, float z, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.coneOrientation = {x, y, z}; });
}

AudioResult SoundBuffer3D::SetConeOutsideVolume(std::int32_t volume, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.coneOutsideVolume = volume; });
}

AudioResult SoundBuffer3D::SetMode(Sound3DMode mode, std::uint32_t apply)
{
    return settings.Set(apply, [&](Sound3DParameters& p) { p.mode = mode; });
}
