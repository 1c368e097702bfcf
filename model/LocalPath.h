#pragma once

#include <string>

// A resource path as the game names it, with backslashes, mapped to the local separator.
std::string LocalPath(const char* path);
