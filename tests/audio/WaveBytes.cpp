/*
 * Writes test bytes to a temporary file and reads a file back whole; the process id in the name
 * keeps test programs running side by side apart.
 */
#include "tests/audio/WaveBytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace wavebytes {

std::string WriteTemp(const std::string& name, const Bytes& bytes)
{
    const std::string path = "/tmp/audio-test-" + std::to_string(getpid()) + "-" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's destructor closes the file on return, so the caller finds the bytes flushed.
    return path;
}

Bytes ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace wavebytes
