#pragma once

#include "platform/Handles.h"

namespace platform {

// Box styles and answers, numbered as the game expects them.
namespace box {
inline constexpr unsigned Ok = 0x00;
inline constexpr unsigned YesNo = 0x04;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconExclamation = 0x30;
inline constexpr int AnswerOk = 1;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;
}  // namespace box

// Modal message boxes: drawn by the program itself, SDL's only where it cannot draw one (no
// font). Shown on the main thread whichever thread asks. Once an end signal came no box is
// shown, an open one closes, and the answer is the safe one (No, or OK); a thread that stops at
// end points stops there instead (platform/EndSignals.h).
class Dialogs {
public:
    virtual int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) = 0;
    virtual ~Dialogs() = default;
};

Dialogs& SystemDialogs();
void SetSystemDialogs(Dialogs* dialogs);  // null restores the real one

}  // namespace platform
