#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace platform {

// Where the parts of a box lie, in pixels from its top-left corner.
struct BoxRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The buttons a box offers.
enum class BoxButtons { Ok, YesNo };

struct BoxButton {
    BoxRect rect;
    int answer = 0;
    const char* label = "";
};

struct BoxLayout {
    int width = 0, height = 0;
    // The text as shown: wrapped, and cut off with "..." where the screen ends.
    std::vector<std::string> lines;
    // The default button first.
    std::vector<BoxButton> buttons;
};

// The layout of a box for a text on a screen (or the part of it windows may use) of this size:
// the text wrapped to a readable width, a word too long for a line broken, and the lines that
// do not fit cut off, so that the whole box with its buttons fits. False when no font can be
// found.
bool LayOutBox(const char* text, BoxButtons buttons, int screenWidth, int screenHeight, BoxLayout& out);

// The answer a key gives: for Yes/No, box::AnswerYes for Y, Return and keypad Enter,
// box::AnswerNo for N and Escape; for OK, box::AnswerOk for Return, keypad Enter, Escape and
// space; 0 for any other. keycode is the window system's key code, in which a letter is its
// lower-case character.
int BoxAnswerForKey(BoxButtons buttons, std::int32_t keycode);

// Shows a modal box the program draws itself, fitted to the screen the owner is on, always on
// the main thread: another thread that asks waits while the main thread pumps its queue. Keys
// pressed in the box or in any window of the program while it is open answer it, as do its
// buttons; an end signal closes it with the safe answer (No, or OK). 0 when no box can be
// shown here (no display, a driver that shows nothing, or no font).
int ShowOwnBox(WindowHandle owner, const char* text, const char* caption, BoxButtons buttons);

}  // namespace platform
