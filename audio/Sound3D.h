#pragma once

#include <cstdint>

#include "platform/Spatial.h"

// Three-dimensional sound: the listener and the placement of 3D buffers. Vectors are
// left-handed (x right, y up, z ahead); see platform/Spatial.h for what each field does.
using SoundVector = platform::SpaceVector;
using ListenerParameters = platform::ListenerPlacement;
using Sound3DParameters = platform::VoicePlacement;
using Sound3DMode = platform::VoiceMode;

// When a change of a 3D setting takes effect: now, or at the listener's next commit.
namespace apply3d {
inline constexpr std::uint32_t Immediate = 0;
inline constexpr std::uint32_t Deferred = 1;
}  // namespace apply3d

// How a 3D buffer is rendered: as the device chooses, panned between the speakers, or through
// head-related transfer functions (the full and the light kind are the same here). Whether
// the output is head-related is the device's choice for all its voices: a device rendering so
// renders every 3D buffer so, one that does not answers a head-related request with
// audio_result::NoVirtualization.
enum class SpatialAlgorithm {
    Default,
    NoVirtualization,
    FullHeadRelated,
    LightHeadRelated,
};

// The accepted ranges: finite vectors; rolloff and Doppler factors 0 to 10; a positive distance
// factor; front and top neither zero nor parallel; cone angles 0 to 360; an outside volume from
// -10000 to 0; positive minimum and maximum distances; one of the three modes.
namespace sound3d {
inline constexpr float MaxFactor = 10.0f;
inline constexpr std::uint32_t MaxConeAngle = 360;
inline constexpr std::int32_t SilentVolume = -10000;

bool IsValid(const ListenerParameters& parameters);
bool IsValid(const Sound3DParameters& parameters);
}  // namespace sound3d
