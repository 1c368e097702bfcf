#pragma once

#include <cstdint>

#include "platform/BoxLayout.h"
#include "platform/Handles.h"

namespace platform {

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
