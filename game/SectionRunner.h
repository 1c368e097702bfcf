#pragma once

#include <cstdint>

#include "game/FrameStatus.h"
#include "game/RunArgs.h"
#include "platform/Handles.h"

class OverlayList;

// Plays one section of the mission. The base runs the gameplay loop over Step, whose overlay
// and verdict come from Compose; the scripted runners replace Run by a script of their own.
class SectionRunner {
public:
    // The largest step in milliseconds one gameplay frame advances the world.
    static constexpr std::int32_t DefaultMaxStep = 15;

    SectionRunner(const SectionRunner&) = delete;
    SectionRunner& operator=(const SectionRunner&) = delete;

    // Fills the frame's overlay and judges the frame. Base: adds nothing, goes on.
    virtual FrameStatus Compose(OverlayList* overlay, const RunArgs& args);
    // Asked after a quit request; true ends the mission. Base: false.
    virtual bool ConfirmQuit(const RunArgs& args);
    // The game-over screen. Base: nothing.
    virtual void OnGameOver(const RunArgs& args);
    // Plays the section; true ends the mission. Base: steps until cleared, game over or quit.
    virtual bool Run(const RunArgs& args);
    virtual ~SectionRunner();

    // One frame of play: input, the world's step (unless paused), the overlay and the drawing.
    FrameStatus Step(const RunArgs& args);

    bool IsPaused() const { return paused != 0; }
    // The last unpaused step's clock difference, not clamped.
    std::int32_t GetDelta() const { return delta; }
    std::int32_t GetMaxStep() const { return maxStep; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    WindowHandle GetWindow() const { return window; }
    // The runner's own font (the frame-rate text's).
    FontHandle GetFont() const { return font; }

protected:
    SectionRunner(WindowHandle window, float width, float height, std::int32_t maxStep = DefaultMaxStep);

    WindowHandle window;
    float width;
    float height;
    std::uint8_t paused = 0;
    FontHandle font;
    std::uint32_t now = 0;
    std::uint32_t last = 0;
    std::int32_t delta = 0;
    std::int32_t maxStep;

private:
    // Polls the keyboard-driven controllers; true when one asks to quit.
    bool PollControllers(const RunArgs& args);
    // Reads the clock; the milliseconds this frame advances the world.
    std::int32_t TakeFrameTime();
    void StepObjects(const RunArgs& args, std::int32_t ms);
    void StepViewer(const RunArgs& args, std::int32_t ms);
};
