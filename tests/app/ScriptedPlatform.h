/*
 * Test doubles for the platform's message source, dialogs and display, which work without a window
 * system. A test sets the public fields before the code under test runs and reads the recorded
 * ones afterwards.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/Messages.h"

// A message source over a fixed script; each peek may first run a hook (to flip the engine
// flags at a given pass, say).
class ScriptedSource : public platform::MessageSource {
public:
    std::deque<platform::Message> queue;
    std::vector<std::uint32_t> dispatched;
    std::function<void(int pass)> beforePeek;
    std::function<void(const platform::Message&)> onDispatch;
    int passes = 0;
    int quitsPosted = 0;

    bool Peek(platform::Message& out) override
    {
        // The hook sees the number of earlier peeks, so the first call gets 0. It runs before the
        // queue is looked at and may therefore still change it.
        if (beforePeek)
            beforePeek(passes);
        ++passes;
        // An empty queue leaves out untouched, though the pass has been counted.
        if (queue.empty())
            return false;
        out = queue.front();
        queue.pop_front();
        return true;
    }
    void PostQuit(int) override
    {
        ++quitsPosted;
        // Goes to the back, so messages already queued are read first. The exit code is ignored.
        queue.push_back(platform::Message{nullptr, platform::msg::Quit, 0, 0});
    }
    void Translate(const platform::Message&) override {}
    std::intptr_t Dispatch(const platform::Message& message) override
    {
        dispatched.push_back(message.id);
        if (onDispatch)
            onDispatch(message);
        return 0;
    }
};

class ScriptedDialogs : public platform::Dialogs {
public:
    // Text and caption are copied, so they stay readable after the caller's buffers are gone;
    // neither may be null.
    struct Shown {
        WindowHandle owner;
        std::string text, caption;
        unsigned style;
    };
    std::vector<Shown> shown;
    int answer = platform::box::AnswerOk;

    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override
    {
        shown.push_back({owner, text, caption, style});
        return answer;
    }
};

class ScriptedDisplay : public platform::Display {
public:
    std::vector<platform::DisplayMode> modes;
    int desktopWidth = 0, desktopHeight = 0;
    bool grant = false;

    std::vector<platform::DisplayMode> Modes() override { return modes; }
    void DesktopSize(int& w, int& h) override
    {
        w = desktopWidth;
        h = desktopHeight;
    }
    // The requested mode is ignored: grant alone decides the answer.
    bool ChangeToFullScreen(int, int, int) override { return grant; }
};
