#include "tools/bench/Memory.h"

#include <malloc.h>

#include <cstdio>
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

}  // namespace

std::int64_t PeakResidentKiB()
{
    return StatusKiB("VmHWM");
}

std::int64_t ResidentKiB()
{
    return StatusKiB("VmRSS");
}

std::int64_t HeapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace bench
