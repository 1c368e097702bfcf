/*
 * Checks how heap use is read from the allocator's XML report and how its growth is judged.
 * Hand-built reports test the parser, real allocations test the live reading, and a filled-in run
 * tests the resulting table row. Throughout, the main thread's memory is kept apart from that of
 * other threads, because only the main thread's growth decides the verdict.
 */
#include "tools/bench/Memory.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <string>

#include "tools/bench/StepFigure.h"

namespace {

// One arena of the allocator's report: its free chunks (fast, rest) and its memory from the system.
std::string Heap(int number, long long fast, long long rest, long long current)
{
    // The size line and the max figure are extra entries that must not enter the sums.
    return "<heap nr=\"" + std::to_string(number) +
           "\">\n<sizes>\n  <size from=\"17\" to=\"32\" total=\"64\" count=\"2\"/>\n</sizes>\n"
           "<total type=\"fast\" count=\"1\" size=\"" + std::to_string(fast) +
           "\"/>\n<total type=\"rest\" count=\"2\" size=\"" + std::to_string(rest) +
           "\"/>\n<system type=\"current\" size=\"" + std::to_string(current) +
           "\"/>\n<system type=\"max\" size=\"999999\"/>\n</heap>\n";
}

// After the arenas come report-wide totals. Only the mmap one counts; the 7, 5 and 888888 would
// spoil the sums if they were taken for an arena's.
std::string Report(const std::string& heaps, long long mapped)
{
    return "<malloc version=\"1\">\n" + heaps +
           "<total type=\"fast\" count=\"0\" size=\"7\"/>\n<total type=\"rest\" count=\"4\" size=\"5\"/>\n"
           "<total type=\"mmap\" count=\"1\" size=\"" + std::to_string(mapped) +
           "\"/>\n<system type=\"current\" size=\"888888\"/>\n</malloc>\n";
}

}  // namespace

TEST(HeapReport, SplitsTheMainArenaAndMappedBlocksFromOtherThreadsArenas)
{
    // Use is current memory less both kinds of free chunks: arena 0 gives 8900, plus 65536 mapped,
    // makes 74436. Arenas 1 and 10 give 3500 + 2900 = 6400; number 10 must not be mistaken for 0.
    const bench::HeapUse use = bench::ParseHeapReport(
        Report(Heap(0, 100, 1000, 10000) + Heap(1, 0, 500, 4000) + Heap(10, 20, 80, 3000), 65536));
    ASSERT_TRUE(use.read);
    EXPECT_EQ(use.mainThread, 10000 - 100 - 1000 + 65536);
    EXPECT_EQ(use.otherThreads, (4000 - 500) + (3000 - 20 - 80));
}

TEST(HeapReport, ReportsThatCannotBeReadSayNotRead)
{
    const struct {
        const char* what;
        std::string report;
    } cases[] = {
        {"empty", ""},
        {"no main arena", Report(Heap(1, 0, 10, 100), 0)},
        {"an arena cut short", Report(Heap(0, 0, 10, 100), 0).substr(0, 60)},
        {"no mapped total", "<malloc version=\"1\">\n" + Heap(0, 0, 10, 100) + "</malloc>\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(bench::ParseHeapReport(c.report).read) << c.what;
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator replaces the one whose report is read here.
TEST(HeapReport, AnotherThreadsFirstAllocationIsNotTheMainThreadsGrowth)
{
    // Starting a thread keeps its stack and thread-local block for reuse, on the main thread's
    // heap; a thread that allocates nothing makes no arena.
    pthread_t idle;
    ASSERT_EQ(pthread_create(&idle, nullptr, [](void*) -> void* { return nullptr; }, nullptr), 0);
    pthread_join(idle, nullptr);

    const bench::HeapUse before = bench::HeapInUse();
    pthread_t allocating;
    ASSERT_EQ(pthread_create(
                  &allocating, nullptr,
                  [](void*) -> void* {
                      // The volatile pointer keeps the compiler from removing the unused malloc
                      // and free pair, without which the thread would allocate nothing.
                      void* volatile block = std::malloc(24);
                      std::free(block);
                      return nullptr;
                  },
                  nullptr),
              0);
    // Joining first means the thread has finished before the heap is read.
    pthread_join(allocating, nullptr);
    const bench::HeapUse afterThread = bench::HeapInUse();
    ASSERT_TRUE(before.read && afterThread.read);
    EXPECT_EQ(afterThread.mainThread, before.mainThread);
    EXPECT_GT(afterThread.otherThreads, before.otherThreads);

    // The block must still be held when the report is taken, so it is freed only after the
    // reading.
    void* volatile kept = std::malloc(4000);
    const bench::HeapUse afterKept = bench::HeapInUse();
    std::free(kept);
    EXPECT_GE(afterKept.mainThread - afterThread.mainThread, 4000);
    EXPECT_EQ(afterKept.otherThreads, afterThread.otherThreads);
}
#endif

TEST(HeapReport, TheMemoryRowJudgesTheMainThreadAndShowsTheOthers)
{
    bench::StepScriptRun run;
    run.played = true;
    run.heapAfterFirstHalf = {1 << 20, 8192, true};
    // Only the other threads grow, by 2912 bytes or 2.84 KiB, so the goal is met and the growth
    // appears in the note.
    run.heapAfterLastHalf = {1 << 20, 8192 + 2912, true};
    const bench::Row steady = bench::MemoryRow(run, 100.0);
    EXPECT_TRUE(steady.met);
    EXPECT_NE(steady.note.find("2.84 KiB"), std::string::npos) << steady.note;

    // One KiB of growth on the main thread is enough to miss the goal.
    run.heapAfterLastHalf.mainThread += 1024;
    const bench::Row growing = bench::MemoryRow(run, 100.0);
    EXPECT_FALSE(growing.met);
    EXPECT_EQ(growing.figure, "1.00 KiB growth");

    // The 1024 bytes of growth are still in the numbers, but one unread report is enough to
    // withhold the figure.
    run.heapAfterLastHalf.read = false;
    const bench::Row unread = bench::MemoryRow(run, 100.0);
    EXPECT_FALSE(unread.met);
    EXPECT_EQ(unread.figure, "");
}
