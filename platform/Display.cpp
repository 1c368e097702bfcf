/*
 * Answers questions about display 0 through SDL, or through a replacement that is not owned.
 * ChangeToFullScreen looks its size up in Modes and switches nothing itself.
 */
#include "platform/Display.h"

#include <algorithm>
#include <atomic>

#include <SDL.h>

namespace platform {

namespace {

class SdlDisplay final : public Display {
public:
    std::vector<DisplayMode> Modes() override
    {
        std::vector<DisplayMode> modes;
        // A negative count, SDL's sign of failure, gives an empty list, and then no full-screen
        // size is accepted.
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(0, i, &mode) == 0)
                modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
        }
        // The window system lists its modes largest first.
        std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
            // Width decides before height, so 800x600 comes before 1024x768. Modes of equal size
            // but other depth or refresh rate keep SDL's order.
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        });
        return modes;
    }

    void DesktopSize(int& width, int& height) override
    {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        } else {
            // Zero sizes tell the caller that the desktop is unknown.
            width = height = 0;
        }
    }

    bool ChangeToFullScreen(int width, int height, int) override
    {
        // The depth is left out of the comparison: a size counts as offered at any depth.
        if (width <= 0 || height <= 0)
            return false;
        for (const DisplayMode& mode : Modes())
            if (mode.width == width && mode.height == height)
                return true;
        return false;
    }
};

SdlDisplay sdlDisplay;
std::atomic<Display*> replacement{nullptr};

}  // namespace

Display& SystemDisplay()
{
    Display* display = replacement.load();
    return display ? *display : sdlDisplay;
}

void SetSystemDisplay(Display* display)
{
    replacement.store(display);
}

}  // namespace platform
