#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/SoundInterface.h"
#include "game/RunArgs.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "render/TextMeasurer.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/EnemyActor.h"
#include "scene/FighterController.h"
#include "scene/InputDevice.h"
#include "scene/PlayerActor.h"

// A millisecond clock that moves only when a test, a sleep or a drawn frame moves it.
class FakeClock : public platform::Clock {
public:
    FakeClock() { platform::SetSystemClock(this); }
    ~FakeClock() override { platform::SetSystemClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::uint32_t Milliseconds() override
    {
        ++reads;
        return now;
    }
    void Sleep(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += ms;
    }

    std::uint32_t now = 0;
    int reads = 0;
    std::vector<std::uint32_t> sleeps;
};

// Answers the message boxes in turn (No once the answers run out) and keeps what was asked.
class FakeDialogs : public platform::Dialogs {
public:
    FakeDialogs() { platform::SetSystemDialogs(this); }
    ~FakeDialogs() override { platform::SetSystemDialogs(nullptr); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    int Show(WindowHandle owner, const char* text, const char* caption, unsigned style) override
    {
        asked.push_back({owner, text, caption, style});
        if (answers.empty())
            return platform::box::AnswerNo;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    struct Question {
        WindowHandle owner;
        std::string text, caption;
        unsigned style;
    };
    std::deque<int> answers;
    std::vector<Question> asked;
};

// A keyboard whose held keys the test sets; a hook may change them at every poll.
class FakeKeys : public InputDevice {
public:
    void Hold(std::vector<std::int32_t> codes) { held = std::move(codes); }
    void Poll() override
    {
        ++polls;
        if (onPoll)
            onPoll(polls);
    }
    void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out) override
    {
        for (std::int32_t i = 0; i < count; ++i) {
            out[i] = 0;
            for (std::int32_t code : held)
                if (code == codes[i])
                    out[i] = 1;
        }
    }

    int polls = 0;
    std::function<void(int)> onPoll;

private:
    std::vector<std::int32_t> held;
};

// The player's controller bound to the keys the runners read.
inline std::unique_ptr<FighterController> PlayerController(InputDevice* keys)
{
    auto controller = std::make_unique<FighterController>();
    controller->SetInputDevice(keys);
    controller->SetKey(Flag::Forward, platform::key::W);
    controller->SetKey(Flag::Back, platform::key::S);
    controller->SetKey(Flag::TurnLeft, platform::key::A);
    controller->SetKey(Flag::TurnRight, platform::key::D);
    controller->SetKey(Flag::Punch, platform::key::U);
    controller->SetKey(Flag::Kick, platform::key::I);
    controller->SetKey(Flag::Skip, platform::key::Enter);
    controller->SetKey(Flag::Quit, platform::key::Escape);
    controller->SetKey(Flag::Pause, platform::key::P);
    return controller;
}

// A headless renderer: each drawn frame takes frameMs of the fake clock, advances the fade by
// it and evaluates the objects' visibility as drawing does.
class FakeRenderer : public Renderer {
public:
    explicit FakeRenderer(FakeClock& clock) : clock(clock) {}

    struct Fade {
        float ms;
        FadeMode mode;
        bool in;
        std::uint32_t startedAt;
    };
    struct Text {
        std::string text;
        std::int32_t x, y;
        ColourRef colour;
        platform::FontDescription font;  // the item's copy, described
    };
    struct DrawnFrame {
        std::uint32_t at;  // the clock when it was drawn
        bool scene;
        bool overlay;
        std::size_t objectCount;
        int fade;  // index into fades of the running fade, -1 for none
        std::vector<Text> texts;
    };

    void SetClearColor(int r, int g, int b) override { clearColours.push_back({r, g, b}); }
    void FadeOut(float ms, FadeMode mode, const float* rgb) override { StartFade(ms, mode, false, rgb); }
    void FadeIn(float ms, FadeMode mode, const float* rgb) override { StartFade(ms, mode, true, rgb); }
    bool IsFadeDone() override { return fadeLeft <= 0.0f; }
    void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay) override
    {
        if (viewer && objects)
            for (auto& [key, object] : *objects)
                object->IsVisible();
        frames.push_back({clock.now, viewer && objects, overlay != nullptr, objects ? objects->size() : 0,
                          fadeLeft > 0.0f ? static_cast<int>(fades.size()) - 1 : -1, {}});
        if (overlay)
            for (const OverlayItem* item : *overlay) {
                Text text{item->text ? item->text : "", item->x, item->y, item->colour, {}};
                platform::DescribeFont(item->font, text.font);
                frames.back().texts.push_back(text);
            }
        if (frames.size() > frameLimit)
            throw std::runtime_error("the runner draws without end");
        if (onFrame)
            onFrame(*this, overlay);
        clock.now += frameMs;
        fadeLeft -= static_cast<float>(frameMs);
    }

    FakeClock& clock;
    std::uint32_t frameMs = 10;
    std::size_t frameLimit = 100000;
    std::vector<std::vector<int>> clearColours;
    std::vector<Fade> fades;
    std::vector<DrawnFrame> frames;
    std::function<void(FakeRenderer&, OverlayList*)> onFrame;

    // Frames drawn while no fade ran.
    int UnfadedFrames() const
    {
        int count = 0;
        for (const auto& frame : frames)
            count += frame.fade < 0 ? 1 : 0;
        return count;
    }

private:
    void StartFade(float ms, FadeMode mode, bool in, const float* rgb)
    {
        (void)rgb;
        fades.push_back({ms, mode, in, clock.now});
        fadeLeft = ms;
    }

    float fadeLeft = 0.0f;
};

// Measures every character 12 pixels wide plus one, and 25 high.
class FakeMeasurer : public TextMeasurer {
public:
    void MeasureText(const char* text, FontHandle font, std::int32_t* width, std::int32_t* height) override
    {
        fonts.push_back(font);
        if (!text)
            return;
        if (width)
            *width = 12 * static_cast<std::int32_t>(std::string(text).size()) + 1;
        if (height)
            *height = 25;
    }
    std::vector<FontHandle> fonts;
};

// A model whose skeleton is one root bone, enough to make fighters from.
struct OneBoneModel {
    OneBoneModel()
    {
        skeleton.AllocBones(1);
        skeleton.SetBone(0, &root);
        model.SetSkeleton(&skeleton);
    }

    Bone root;
    Skeleton skeleton;
    Model model;
};

// Keeps the music calls in order as "play 2", "stop 2", "rewind 2".
class FakeSound : public SoundInterface {
public:
    void PlayMusic(std::int32_t id) override { calls.push_back("play " + std::to_string(id)); }
    void StopMusic(std::int32_t id) override { calls.push_back("stop " + std::to_string(id)); }
    void RewindMusic(std::int32_t id) override { calls.push_back("rewind " + std::to_string(id)); }
    void PlayPendingSound(Entity*) override { ++pendingPlays; }

    std::vector<std::string> calls;
    int pendingPlays = 0;
};

// Action states of one step each, for a body: one-shot unless said otherwise.
class OneStepStates {
public:
    void Add(EntityBody& body, ActionId id, std::int32_t reachMs, bool oneShot = true)
    {
        states.push_back(std::make_unique<ActionState>());
        steps.push_back(std::make_unique<ActionStep>(0, 0, reachMs, 0));
        states.back()->AllocSteps(1);
        states.back()->SetStep(0, steps.back().get());
        states.back()->SetOneShot(oneShot ? 1 : 0);
        body.SetState(id, states.back().get());
    }

private:
    std::vector<std::unique_ptr<ActionState>> states;
    std::vector<std::unique_ptr<ActionStep>> steps;
};
