#pragma once

#include <memory>

#include "platform/SoundBuffer.h"

namespace platform {

// Buffers on the current output; null when the layout cannot be played (spatial buffers take
// mono layouts only) or the device refuses.
std::unique_ptr<SoundBuffer> MakeStaticBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial);
std::unique_ptr<SoundBuffer> MakeStreamedBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial);

}  // namespace platform
