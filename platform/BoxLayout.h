#pragma once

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
    // The text as shown: wrapped, and cut off with "..." where the screen ends; the first
    // line's top-left corner and the distance from one line to the next.
    std::vector<std::string> lines;
    int textLeft = 0, textTop = 0, lineHeight = 0;
    // The default button first.
    std::vector<BoxButton> buttons;
};

// The font a box's text and buttons are written in; null when none can be found.
FontHandle CreateBoxFont();

// The layout of a box for a text on a screen (or the part of it windows may use) of this size:
// the text wrapped to a readable width, a word too long for a line broken, and the lines that
// do not fit cut off, so that the whole box with its buttons fits.
BoxLayout LayOut(FontHandle font, const char* text, BoxButtons buttons, int screenWidth, int screenHeight);
// The same with the box's own font; false when no font can be found.
bool LayOutBox(const char* text, BoxButtons buttons, int screenWidth, int screenHeight, BoxLayout& out);

}  // namespace platform
