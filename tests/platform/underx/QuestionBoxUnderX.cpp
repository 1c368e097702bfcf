// Under an X server: Yes/No questions asked from another thread, as the game asks them, and
// answered with real key presses and clicks sent with xdotool. Exits 0 when every answer was
// the expected one.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Dialogs.h"
#include "platform/MainQueue.h"
#include "platform/QuestionBox.h"
#include "platform/Window.h"

namespace {

const char* kOwnerTitle = "question-owner";
const char* kCaption = "Question";
const char* kText =
    "Your system is lower than requirement, more details could refer to the console message !do you want to continue?";

std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

void Replace(std::string& text, const std::string& name, const std::string& value)
{
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

struct Case {
    const char* name;
    const char* before;  // shell commands run before the question is asked
    const char* answer;  // run once the box shows: %BOX% is its window, %YES% and %NO% its buttons' centres
    int expected;
};

const Case kCases[] = {
    {"y answers Yes", "", "xdotool key y", platform::box::AnswerYes},
    {"n answers No", "", "xdotool key n", platform::box::AnswerNo},
    {"Y with shift answers Yes", "", "xdotool key shift+y", platform::box::AnswerYes},
    {"Return answers Yes", "", "xdotool key Return", platform::box::AnswerYes},
    {"keypad Enter answers Yes", "", "xdotool key KP_Enter", platform::box::AnswerYes},
    {"Escape answers No", "", "xdotool key Escape", platform::box::AnswerNo},
    {"other keys answer nothing", "", "xdotool key q space u; sleep 0.5; xdotool key n", platform::box::AnswerNo},
    {"the held key that asked answers nothing until pressed again", "xdotool keydown Escape",
     "sleep 1; xdotool keyup Escape; sleep 0.3; xdotool key y", platform::box::AnswerYes},
    {"n in the focused box answers No", "", "xdotool windowfocus --sync %BOX%; xdotool key n", platform::box::AnswerNo},
    // The release goes to whatever has the focus once the box is gone: sent to the closed box,
    // it fails, and the server goes on repeating the Return it still holds into later boxes.
    {"Return sent to the box window answers Yes", "", "xdotool keydown --window %BOX% Return; xdotool keyup Return",
     platform::box::AnswerYes},
    {"a click on No answers No", "", "xdotool mousemove --sync %NO% click 1", platform::box::AnswerNo},
    {"a click on Yes answers Yes", "", "xdotool mousemove --sync %YES% click 1", platform::box::AnswerYes},
};

const char* AnswerName(int answer)
{
    return answer == platform::box::AnswerYes ? "Yes" : answer == platform::box::AnswerNo ? "No" : "none";
}

std::string Centre(const std::string& geometry, const platform::BoxRect& r)
{
    // geometry: "X Y" of the box on the screen
    int x = 0, y = 0;
    std::sscanf(geometry.c_str(), "%d %d", &x, &y);
    return std::to_string(x + r.x + r.width / 2) + " " + std::to_string(y + r.y + r.height / 2);
}

enum class Played { NoBox, CommandsFailed, Done };

// Plays one case against the box the engine thread is about to ask.
Played Answer(const Case& c, const platform::QuestionLayout& layout)
{
    const std::string box = Run(std::string("timeout 10 xdotool search --sync --onlyvisible --name '^") + kCaption + "$' | head -n 1");
    if (box.empty())
        return Played::NoBox;
    // Shown in full once it has the focus: the window system hands it over as the last step.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Run("timeout 5 xdotool getwindowfocus 2>/dev/null") != box && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string geometry =
        Run("xdotool getwindowgeometry --shell " + box + " | grep -E '^[XY]=' | cut -d= -f2 | tr '\\n' ' '");
    std::string commands = c.answer;
    Replace(commands, "%BOX%", box);
    Replace(commands, "%YES%", Centre(geometry, layout.yes));
    Replace(commands, "%NO%", Centre(geometry, layout.no));
    // Commands that stop part-way can leave a key held: its repeats would answer later boxes.
    return std::system(commands.c_str()) == 0 ? Played::Done : Played::CommandsFailed;
}

// A box left open after its case's answer would wait for ever: the run ends there.
void WaitUntilTheBoxIsGone(const Case& c)
{
    for (int i = 0; i < 100; ++i) {
        if (Run(std::string("xdotool search --name '^") + kCaption + "$'").empty())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("FAIL: %s: the box is still open\n", c.name);
    std::fflush(stdout);
    std::_Exit(1);
}

}  // namespace

int main()
{
    if (!platform::InitializeVideo()) {
        std::printf("FAIL: no X display\n");
        return 1;
    }
    platform::WindowSpec spec;
    spec.title = kOwnerTitle;
    spec.width = 640;
    spec.height = 480;
    WindowHandle owner = platform::CreateAppWindow(spec, nullptr, nullptr);
    platform::QuestionLayout layout;
    if (!owner || !platform::LayOutQuestion(kText, layout)) {
        std::printf("FAIL: no window or no font\n");
        return 1;
    }
    std::atomic<int> failures{-1};
    std::thread engine([&] {
        const std::string ownerId = Run(std::string("timeout 10 xdotool search --sync --name ") + kOwnerTitle);
        int failed = ownerId.empty() ? 1 : 0;
        for (const Case& c : kCases) {
            if (failed && ownerId.empty())
                break;
            std::system(("timeout 10 xdotool windowfocus --sync " + ownerId).c_str());
            if (*c.before) {
                std::system(c.before);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            Played played = Played::NoBox;
            std::thread player([&] {
                played = Answer(c, layout);
                if (played == Played::NoBox) {
                    std::printf("FAIL: %s: no box showed\n", c.name);
                    std::fflush(stdout);
                    std::_Exit(1);
                }
                WaitUntilTheBoxIsGone(c);
            });
            const int answer = platform::SystemDialogs().Show(owner, kText, kCaption,
                                                              platform::box::YesNo | platform::box::IconQuestion);
            player.join();
            const bool ok = answer == c.expected && played == Played::Done;
            failed += ok ? 0 : 1;
            std::printf("%s: %s: answered %s%s\n", ok ? "ok" : "FAIL", c.name, AnswerName(answer),
                        played == Played::Done ? "" : "; its commands failed");
            std::fflush(stdout);
        }
        failures = failed;
    });
    platform::Message message;
    // The main thread pumps without spinning a whole core against the X server and xdotool.
    while (failures.load() < 0) {
        while (platform::MainQueue::Instance().Peek(message)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.join();
    std::printf(failures == 0 ? "question box under X: ok\n" : "FAIL: %d cases\n", failures.load());
    return failures.load() == 0 ? 0 : 1;
}
