#pragma once

#include <cstdint>

#include "platform/Handles.h"

namespace platform {

// Where the parts of a question box lie, in pixels from its top-left corner.
struct BoxRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct QuestionLayout {
    int width = 0, height = 0;
    BoxRect yes, no;
};

// The layout of the box for a question text, wrapped to a readable width; false when no font
// can be found.
bool LayOutQuestion(const char* text, QuestionLayout& out);

// The answer a key gives a Yes/No question: box::AnswerYes for Y, Return and keypad Enter,
// box::AnswerNo for N and Escape, 0 for any other. keycode is the window system's key code,
// in which a letter is its lower-case character.
int QuestionAnswerForKey(std::int32_t keycode);

// Asks a Yes/No question in a modal box the program draws itself, on the main thread: keys
// pressed in the box or in any window of the program while it is open answer it, as do its
// buttons. box::AnswerYes or box::AnswerNo; 0 when no box can be shown here (no display, or a
// driver that shows nothing).
int AskQuestion(WindowHandle owner, const char* text, const char* caption);

}  // namespace platform
