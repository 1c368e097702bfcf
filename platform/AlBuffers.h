#pragma once

#include <memory>

#include "platform/SoundBuffer.h"
#include "platform/SoundOrigin.h"

namespace platform {

// Buffers on the output's context at origin; null when the layout cannot be played (spatial
// buffers take mono layouts only), the device refuses or the context has ended.
std::unique_ptr<SoundBuffer> MakeStaticBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial,
                                              const SoundOrigin& origin);
std::unique_ptr<SoundBuffer> MakeStreamedBuffer(const PcmLayout& layout, std::uint32_t bytes, bool spatial,
                                                const SoundOrigin& origin);

}  // namespace platform
