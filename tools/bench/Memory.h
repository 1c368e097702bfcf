#pragma once

#include <cstdint>
#include <string_view>

namespace bench {

// Peak and current resident memory of this process in KiB (0 when unreadable).
std::int64_t PeakResidentKiB();
std::int64_t ResidentKiB();

// Bytes the heap has handed out and not yet taken back, split by who holds them: the main
// thread's arena together with the blocks mapped on their own, and the other threads' arenas.
// A thread's first allocation makes its arena, whose bookkeeping counts as in use, so a thread
// that starts allocating moves the second figure without anything being leaked.
struct HeapUse {
    std::int64_t mainThread = 0;
    std::int64_t otherThreads = 0;
    bool read = false;  // the allocator's report could be read
};
HeapUse HeapInUse();
// The same from the text of the allocator's report (malloc_info).
HeapUse ParseHeapReport(std::string_view report);

}  // namespace bench
