#pragma once

#include <cstdint>

// Results of the audio layer: zero or positive is success, negative is failure.
using AudioResult = std::int32_t;

namespace audio_result {
inline constexpr AudioResult Ok = 0;
inline constexpr AudioResult False = 1;  // success, nothing to do
inline constexpr AudioResult NoVirtualization = 2;  // success, without the head-related rendering asked for
inline constexpr AudioResult Fail = -1;
inline constexpr AudioResult InvalidArgument = -2;
inline constexpr AudioResult NotOpen = -3;
inline constexpr AudioResult NotImplemented = -4;
inline constexpr AudioResult OutOfMemory = -5;
inline constexpr AudioResult Unexpected = -6;
inline constexpr AudioResult DeviceError = -7;  // the sound device refused a request
inline constexpr AudioResult Not3D = -8;        // the buffer was made without the 3D flag
inline constexpr AudioResult StereoIn3D = -9;   // a 3D clip needs a mono wave
}  // namespace audio_result

constexpr bool Succeeded(AudioResult result)
{
    return result >= 0;
}
