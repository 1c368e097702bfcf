/*
 * Turns sets of wanted keys into platform key events and leaves the polling to the window's own
 * keyboard source. Hold sends events just for keys whose state changes, and Read releases tapped
 * keys after its poll. Both rely on `down` matching the events sent so far.
 */
#include "tests/e2e/BotKeyboard.h"

#include <stdexcept>
#include <string>

namespace {

// The window system's scan codes (USB usage ids) of the keys the game binds.
struct KeyScancode {
    int code;
    int scancode;
};
constexpr KeyScancode kBoundKeys[] = {
    {platform::key::W, 26},     {platform::key::S, 22},     {platform::key::A, 4},
    {platform::key::D, 7},      {platform::key::U, 24},     {platform::key::I, 12},
    {platform::key::Enter, 40}, {platform::key::Escape, 41}, {platform::key::P, 19},
};

int ScancodeOf(int code)
{
    for (const KeyScancode& key : kBoundKeys) {
        if (key.code == code)
            return key.scancode;
    }
    throw std::invalid_argument("no scan code for key " + std::to_string(code));
}

}  // namespace

// Checks the whole table against the platform's mapping, so a wrong entry throws here instead of
// pressing another key later. The parameter hides the member of the same name, hence this->window.
BotKeyboard::BotKeyboard(WindowHandle window) : handle(window), window(platform::OpenKeyboard(window))
{
    if (!this->window)
        throw std::runtime_error("no keyboard for the window");
    for (const KeyScancode& key : kBoundKeys) {
        if (platform::KeyCodeFromScancode(key.scancode) != key.code)
            throw std::logic_error("scan code " + std::to_string(key.scancode) + " is not key " +
                                   std::to_string(key.code));
    }
    platform::NoteFocus(handle, true);
}

platform::ReadResult BotKeyboard::Read(std::uint8_t* out)
{
    // The poll comes before the releases, or a tapped key would be up before it was read.
    const platform::ReadResult result = window->Read(out);
    ++reads;
    for (int code : once) {
        if (down.erase(code))
            Press(code, false);
    }
    once.clear();
    return result;
}

void BotKeyboard::Hold(const std::set<int>& held, const std::set<int>& tapped)
{
    platform::NoteFocus(handle, true);
    std::set<int> wanted = held;
    wanted.insert(tapped.begin(), tapped.end());
    for (auto it = down.begin(); it != down.end();) {
        if (!wanted.count(*it)) {
            Press(*it, false);
            it = down.erase(it);
        } else {
            ++it;
        }
    }
    for (int code : wanted) {
        // A key already down gets no second press.
        if (down.insert(code).second)
            Press(code, true);
    }
    // A key both held and tapped is also released after the next poll; a later Hold has to ask for
    // it again.
    once = tapped;
}

void BotKeyboard::Press(int code, bool isDown)
{
    platform::NoteKeyEvent(ScancodeOf(code), isDown);
}
