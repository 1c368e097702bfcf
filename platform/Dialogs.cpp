/*
 * Shows message boxes on the main thread and returns the button chosen. Yes-or-no questions go to
 * AskQuestion first and to SDL's box when that gives no answer; other styles go straight to SDL. A
 * replacement set by SetSystemDialogs is not owned and takes over for later calls of
 * SystemDialogs.
 */
#include "platform/Dialogs.h"

#include <atomic>

#include "platform/MainQueue.h"
#include "platform/NativeWindow.h"
#include "platform/QuestionBox.h"

namespace platform {
namespace {

class SdlDialogs final : public Dialogs {
public:
    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override
    {
        // The low four bits choose the buttons and the next four the icon: 0x34 is a yes-or-no box
        // with a warning.
        const bool yesNo = (style & 0x0F) == box::YesNo;
        int answer = yesNo ? box::AnswerNo : box::AnswerOk;
        // The lambda writes to answer by reference, so the call must not return before it has run.
        MainQueue::Instance().RunOnMainThread([&] {
            // SDL's own box takes Return and Escape only; a question box of ours takes Y and N too.
            if (yesNo) {
                // Zero means that no answer was got here.
                if (const int asked = AskQuestion(owner, text, caption)) {
                    answer = asked;
                    return;
                }
            }
            SDL_MessageBoxButtonData buttons[2];
            int count = 0;
            if (yesNo) {
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, box::AnswerYes, "Yes"};
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, box::AnswerNo, "No"};
            } else {
                // With a single button, Return and Escape both press it.
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    box::AnswerOk, "OK"};
            }
            const unsigned icon = style & 0xF0;
            SDL_MessageBoxData data{};
            data.flags = icon == box::IconExclamation ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
            data.window = NativeWindow(owner);
            data.title = caption ? caption : "";
            data.message = text ? text : "";
            data.numbuttons = count;
            data.buttons = buttons;
            // SDL leaves -1 when the box is closed without a button, and answer then keeps its
            // default.
            int pressed = -1;
            // A box that cannot be shown answers No (or OK): the safe choice for every question.
            if (SDL_ShowMessageBox(&data, &pressed) == 0 && pressed >= 0)
                answer = pressed;
        });
        return answer;
    }
};

SdlDialogs sdlDialogs;
std::atomic<Dialogs*> replacement{nullptr};

}  // namespace

Dialogs& SystemDialogs()
{
    Dialogs* dialogs = replacement.load();
    return dialogs ? *dialogs : sdlDialogs;
}

void SetSystemDialogs(Dialogs* dialogs)
{
    replacement.store(dialogs);
}

}  // namespace platform
