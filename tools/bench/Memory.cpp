#include "tools/bench/Memory.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// A "Name:   123 kB" line of /proc/self/status.
std::int64_t StatusKiB(const char* name)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return 0;
    char line[256];
    long long value = 0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &value);
            break;
        }
    }
    std::fclose(file);
    return value;
}

// The size="..." of the first element in `text` that starts with `opening`; -1 when absent.
std::int64_t SizeOf(std::string_view text, std::string_view opening)
{
    const std::size_t at = text.find(opening);
    if (at == std::string_view::npos)
        return -1;
    const std::size_t end = text.find('>', at);
    const std::size_t size = text.find("size=\"", at);
    if (size == std::string_view::npos || (end != std::string_view::npos && size > end))
        return -1;
    std::int64_t value = 0;
    std::size_t digit = size + 6;
    if (digit >= text.size() || text[digit] < '0' || text[digit] > '9')
        return -1;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit)
        value = value * 10 + (text[digit] - '0');
    return value;
}

// Bytes in use in one arena: its memory from the system less its free chunks (top included).
std::int64_t ArenaInUse(std::string_view heap)
{
    const std::int64_t fast = SizeOf(heap, "<total type=\"fast\"");
    const std::int64_t rest = SizeOf(heap, "<total type=\"rest\"");
    const std::int64_t system = SizeOf(heap, "<system type=\"current\"");
    if (fast < 0 || rest < 0 || system < 0)
        return -1;
    return system - fast - rest;
}

// Where the allocator's report is written.
struct ReportBuffer {
    char text[1 << 20];
    std::size_t length = 0;
    bool overflowed = false;

    static ssize_t Write(void* cookie, const char* data, std::size_t size)
    {
        ReportBuffer& buffer = *static_cast<ReportBuffer*>(cookie);
        if (size > sizeof buffer.text - buffer.length) {
            buffer.overflowed = true;
            return -1;
        }
        std::memcpy(buffer.text + buffer.length, data, size);
        buffer.length += size;
        return static_cast<ssize_t>(size);
    }
};

// The report goes unbuffered into a fixed block, so that each report allocates the same: a
// growing buffer, or calloc's blocks that skip the thread's cache, would leave free blocks in
// that cache each time, and those count as in use. Null when it could not be written.
ReportBuffer* WriteHeapReport()
{
    static ReportBuffer buffer;
    buffer.length = 0;
    buffer.overflowed = false;
    cookie_io_functions_t functions{};
    functions.write = ReportBuffer::Write;
    std::FILE* stream = fopencookie(&buffer, "w", functions);
    if (!stream)
        return nullptr;
    std::setvbuf(stream, nullptr, _IONBF, 0);
    const bool written = malloc_info(0, stream) == 0;
    std::fclose(stream);
    return written && !buffer.overflowed ? &buffer : nullptr;
}

}  // namespace

std::int64_t PeakResidentKiB()
{
    return StatusKiB("VmHWM");
}

std::int64_t ResidentKiB()
{
    return StatusKiB("VmRSS");
}

HeapUse ParseHeapReport(std::string_view report)
{
    HeapUse use;
    constexpr std::string_view HeapOpening = "<heap nr=\"";
    constexpr std::string_view HeapClosing = "</heap>";
    std::size_t at = report.find(HeapOpening);
    std::size_t afterHeaps = 0;
    bool sawMain = false;
    while (at != std::string_view::npos) {
        const std::size_t close = report.find(HeapClosing, at);
        if (close == std::string_view::npos)
            return {};
        const std::string_view heap = report.substr(at, close - at);
        const std::int64_t inUse = ArenaInUse(heap);
        if (inUse < 0)
            return {};
        // The main arena, which the main thread always allocates from, is heap 0.
        const bool main = heap.substr(HeapOpening.size(), 2) == "0\"";
        (main ? use.mainThread : use.otherThreads) += inUse;
        sawMain = sawMain || main;
        afterHeaps = close + HeapClosing.size();
        at = report.find(HeapOpening, afterHeaps);
    }
    const std::int64_t mapped = SizeOf(report.substr(afterHeaps), "<total type=\"mmap\"");
    if (!sawMain || mapped < 0)
        return {};
    use.mainThread += mapped;
    use.read = true;
    return use;
}

HeapUse HeapInUse()
{
    ReportBuffer* report = WriteHeapReport();
    return report ? ParseHeapReport(std::string_view(report->text, report->length)) : HeapUse{};
}

}  // namespace bench
