#pragma once

// A file that lives in memory only: each fuzz input is put in it in turn, so that a loader's
// file path reads the input too without anything written to disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzInputFile {
public:
    FuzzInputFile() : descriptor(memfd_create("fuzz-input", 0))
    {
        if (descriptor < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        path = "/proc/self/fd/" + std::to_string(descriptor);
    }
    ~FuzzInputFile() { close(descriptor); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // The file holds exactly these bytes from now on.
    void Hold(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(descriptor, 0) != 0)
            std::abort();
        for (std::size_t done = 0; done < size;) {
            const ssize_t wrote = pwrite(descriptor, data + done, size - done, static_cast<off_t>(done));
            if (wrote <= 0)
                std::abort();
            done += static_cast<std::size_t>(wrote);
        }
    }

    // A name that opens the file afresh, from its start.
    const char* Path() const { return path.c_str(); }

private:
    int descriptor;
    std::string path;
};
