// The game tests draw offscreen and play to OpenAL Soft's null output unless told otherwise.
// Set before any test runs; ctest's discovered tests take only one environment entry.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

}  // namespace
