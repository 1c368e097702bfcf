#pragma once

#include <exception>
#include <string>

namespace bench {

// A line naming what was thrown: the game's own exceptions by name and description.
std::string Describe(std::exception_ptr failure);

}  // namespace bench
