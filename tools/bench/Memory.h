#pragma once

#include <cstdint>

namespace bench {

// Peak and current resident memory of this process in KiB (0 when unreadable).
std::int64_t PeakResidentKiB();
std::int64_t ResidentKiB();
// Bytes the heap has handed out and not yet taken back.
std::int64_t HeapInUseBytes();

}  // namespace bench
