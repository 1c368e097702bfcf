// Under an X server (1024 x 768): boxes asked from another thread, as the game asks them, and
// answered with real key presses and clicks sent with xdotool. Every box must lie on the screen.
// Exits 0 when every answer was the expected one.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Dialogs.h"
#include "platform/MainQueue.h"
#include "platform/OwnBox.h"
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

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

std::string ManyWords(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::string(i % 3 ? "word" : "longer");
    return text;
}
const std::string kThousandsOfWords = ManyWords(3000);
const std::string kLongWord(2000, 'w');

// How a case's box is asked for.
enum class Ask { Question, OkMessage, OwnBoxDirectly };

struct Case {
    const char* name;
    const char* before;  // shell commands run before the question is asked
    const char* answer;  // run once the box shows: %BOX% is its window, %YES% and %NO% its buttons' centres
    int expected;
    Ask ask = Ask::Question;
    const char* text = kText;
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
    // Too much text for the screen: the box is cut to fit and its buttons can be clicked.
    {"3,000 words: a click on Yes answers Yes", "", "xdotool mousemove --sync %YES% click 1",
     platform::box::AnswerYes, Ask::Question, kThousandsOfWords.c_str()},
    {"a 2,000-character word: a click on No answers No", "", "xdotool mousemove --sync %NO% click 1",
     platform::box::AnswerNo, Ask::Question, kLongWord.c_str()},
    // Messages are the program's own boxes too: their window ends with the program.
    {"an OK message: Escape answers OK", "", "xdotool key Escape", platform::box::AnswerOk, Ask::OkMessage},
    {"an OK message: a click on OK answers OK", "", "xdotool mousemove --sync %YES% click 1", platform::box::AnswerOk,
     Ask::OkMessage, kThousandsOfWords.c_str()},
    // Asked from this thread without the dialogs: the box is still shown and read on the main thread.
    {"the box asked directly from another thread answers", "", "xdotool key y", platform::box::AnswerYes,
     Ask::OwnBoxDirectly},
};

const char* AnswerName(int answer)
{
    switch (answer) {
    case platform::box::AnswerYes:
        return "Yes";
    case platform::box::AnswerNo:
        return "No";
    case platform::box::AnswerOk:
        return "OK";
    default:
        return "none";
    }
}

enum class Played { NoBox, NoLayout, OffScreen, CommandsFailed, Done };

const char* PlayedName(Played played)
{
    switch (played) {
    case Played::NoLayout:
        return "; no font to lay the box out";
    case Played::OffScreen:
        return "; the box is not on the screen";
    case Played::CommandsFailed:
        return "; its commands failed";
    default:
        return "";
    }
}

int AskFor(const Case& c, WindowHandle owner)
{
    switch (c.ask) {
    case Ask::OkMessage:
        return platform::SystemDialogs().Show(owner, c.text, kCaption, platform::box::Ok);
    case Ask::OwnBoxDirectly:
        return platform::ShowOwnBox(owner, c.text, kCaption, platform::BoxButtons::YesNo);
    default:
        return platform::SystemDialogs().Show(owner, c.text, kCaption, platform::box::YesNo | platform::box::IconQuestion);
    }
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool OnScreen() const { return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight; }
};

std::string Centre(const Geometry& box, const platform::BoxRect& r)
{
    return std::to_string(box.x + r.x + r.width / 2) + " " + std::to_string(box.y + r.y + r.height / 2);
}

platform::BoxButtons ButtonsOf(const Case& c)
{
    return c.ask == Ask::OkMessage ? platform::BoxButtons::Ok : platform::BoxButtons::YesNo;
}

// Plays one case against the box the engine thread is about to ask.
Played Answer(const Case& c)
{
    platform::BoxLayout layout;
    if (!platform::LayOutBox(c.text, ButtonsOf(c), kScreenWidth, kScreenHeight, layout))
        return Played::NoLayout;
    const std::string box = Run(std::string("timeout 10 xdotool search --sync --onlyvisible --name '^") + kCaption + "$' | head -n 1");
    if (box.empty())
        return Played::NoBox;
    // Shown in full once it has the focus: the window system hands it over as the last step.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Run("timeout 5 xdotool getwindowfocus 2>/dev/null") != box && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Geometry geometry;
    std::sscanf(Run("xdotool getwindowgeometry --shell " + box +
                    " | grep -E '^(X|Y|WIDTH|HEIGHT)=' | cut -d= -f2 | tr '\\n' ' '")
                    .c_str(),
                "%d %d %d %d", &geometry.x, &geometry.y, &geometry.width, &geometry.height);
    if (!geometry.OnScreen()) {
        std::printf("%s: the box is %d x %d at (%d, %d)\n", c.name, geometry.width, geometry.height, geometry.x,
                    geometry.y);
        return Played::OffScreen;
    }
    std::string commands = c.answer;
    Replace(commands, "%BOX%", box);
    Replace(commands, "%YES%", Centre(geometry, layout.buttons.front().rect));
    Replace(commands, "%NO%", Centre(geometry, layout.buttons.back().rect));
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
    if (!owner) {
        std::printf("FAIL: no window\n");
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
                played = Answer(c);
                if (played == Played::NoBox) {
                    std::printf("FAIL: %s: no box showed\n", c.name);
                    std::fflush(stdout);
                    std::_Exit(1);
                }
                // A box that could not be played is closed, so that the next case can run.
                if (played == Played::NoLayout || played == Played::OffScreen)
                    std::system("xdotool key Escape");
                WaitUntilTheBoxIsGone(c);
            });
            const int answer = AskFor(c, owner);
            player.join();
            const bool ok = answer == c.expected && played == Played::Done;
            failed += ok ? 0 : 1;
            std::printf("%s: %s: answered %s%s\n", ok ? "ok" : "FAIL", c.name, AnswerName(answer), PlayedName(played));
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
