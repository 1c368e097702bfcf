#pragma once

#include <functional>

#include "platform/SoundBuffer.h"

namespace platform {

// Tests: the watcher is called with each sound buffer as it is released, on the releasing
// thread, before its voice goes; null stops the watching.
void WatchBufferReleases(std::function<void(const SoundBuffer&)> watcher);

// Buffers: tells the watcher of a release.
void NoteBufferRelease(const SoundBuffer& buffer);

}  // namespace platform
