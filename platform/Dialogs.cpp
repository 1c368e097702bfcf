#include "platform/Dialogs.h"

#include <atomic>

#include "platform/EndSignals.h"
#include "platform/MainQueue.h"
#include "platform/NativeWindow.h"
#include "platform/OwnBox.h"

namespace platform {
namespace {

// SDL's own box, for where the program cannot draw one of its own (no font). It runs in a
// child process, which the end signals' watcher ends with the program.
int ShowSdlBox(WindowHandle owner, const char* text, const char* caption, unsigned style, int answer)
{
    const bool yesNo = (style & 0x0F) == box::YesNo;
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    if (yesNo) {
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, box::AnswerYes, "Yes"};
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, box::AnswerNo, "No"};
    } else {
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
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) == 0 && pressed >= 0)
        answer = pressed;
    return answer;
}

class SdlDialogs final : public Dialogs {
public:
    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override
    {
        const bool yesNo = (style & 0x0F) == box::YesNo;
        // A box that cannot be shown, or one an end signal closed, answers No (or OK): the safe
        // choice for every question.
        const int safe = yesNo ? box::AnswerNo : box::AnswerOk;
        // Once the end is asked for, the engine thread stops here and no box is shown.
        EndPoint();
        int answer = safe;
        MainQueue::Instance().RunOnMainThread([&] {
            if (PendingEndSignal() != 0)
                return;
            if (const int own = ShowOwnBox(owner, text, caption, yesNo ? BoxButtons::YesNo : BoxButtons::Ok)) {
                answer = own;
                return;
            }
            if (PendingEndSignal() == 0)
                answer = ShowSdlBox(owner, text, caption, style, safe);
        });
        EndPoint();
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
