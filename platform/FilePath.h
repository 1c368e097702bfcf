#pragma once

#include <string>

namespace platform {

// A file name as the game gives it, with backslashes, in the local separator.
std::string LocalFilePath(const char* path);

}  // namespace platform
