#pragma once

#include <cstdint>

namespace platform {

// Vectors of three-dimensional sound are left-handed: x to the right, y up, z ahead. Distances
// and velocities are in the caller's units (per second).
struct SpaceVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// How far sound travels in a second, in metres; the listener's distance factor gives the metres
// of one unit.
inline constexpr float SpeedOfSoundMetres = 343.3f;

// The one listener of the output.
struct ListenerPlacement {
    SpaceVector position;
    SpaceVector velocity;
    SpaceVector front{0.0f, 0.0f, 1.0f};
    SpaceVector top{0.0f, 1.0f, 0.0f};
    float distanceFactor = 1.0f;  // metres per unit, for the Doppler shift
    float rolloffFactor = 1.0f;   // scales the attenuation with distance of every placed voice
    float dopplerFactor = 1.0f;   // scales the Doppler shift
};

enum class VoiceMode : std::uint32_t {
    Normal = 0,        // placed in the world
    HeadRelative = 1,  // position, velocity and cone move and turn with the listener
    Disabled = 2,      // heard at the listener's head: no placement, attenuation, cone or Doppler
};

// Where a placed voice sounds from. Between the minimum and the maximum distance its gain is
// min / (min + rolloff · (distance − min)); it is 1 nearer and stays at the maximum's further.
// Outside the outside cone angle around the cone orientation the voice sounds at the outside
// volume (hundredths of a decibel, -10000 silent to 0 full), inside the inside angle at full
// volume, and in between in proportion.
struct VoicePlacement {
    SpaceVector position;
    SpaceVector velocity;
    std::uint32_t insideConeAngle = 360;  // degrees, the whole apex angle
    std::uint32_t outsideConeAngle = 360;
    SpaceVector coneOrientation{0.0f, 0.0f, 1.0f};
    std::int32_t coneOutsideVolume = 0;
    float minDistance = 1.0f;
    float maxDistance = 1.0e9f;
    VoiceMode mode = VoiceMode::Normal;
};

}  // namespace platform
