#pragma once

// OpenAL helpers shared by the buffer kinds; seen by platform sources only.
#include <AL/al.h>
#include <AL/alext.h>

#include <cstdint>
#include <vector>

#include "platform/SoundBuffer.h"
#include "platform/SoundContextLock.h"
#include "platform/SoundOrigin.h"

namespace platform::al {

// The device format of a layout; 0 when it has none.
ALenum FormatOf(const PcmLayout& layout);
ALint SourceState(ALuint source);
// The helpers below make their calls under the sound context lock.
// A new voice on the context of origin (0 when it has ended or has no voice left); stereo goes
// to the output unpanned.
ALuint NewSource(const SoundOrigin& origin);
bool SetVolumeOf(ALuint source, std::int32_t volume);
bool SetPanOf(ALuint source, std::int32_t pan);
bool SetFrequencyOf(ALuint source, const PcmLayout& layout, std::uint32_t samplesPerSecond);
// The parts of [offset, offset + bytes) of memory, wrapping past its end.
bool LockRange(std::vector<std::uint8_t>& memory, std::uint32_t offset, std::uint32_t bytes, std::uint8_t** first,
               std::uint32_t* firstBytes, std::uint8_t** second, std::uint32_t* secondBytes);
// The gain of a volume in hundredths of a decibel (-10000 and below silent, 0 and above full).
ALfloat GainOf(std::int32_t volume);

}  // namespace platform::al
