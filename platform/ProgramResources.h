#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A block of data carried inside the program, found by name and type.
struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// False when the program carries no such resource (it carries none).
bool FindProgramResource(const char* name, const char* type, ResourceBytes& out);

}  // namespace platform
