/*
 * Keeps the state of timed fades. Starting one records the tick, the direction and the colour;
 * AdvanceFade then adds the real time passed after each frame, and the overlay reads its alpha
 * from the timer's progress.
 */
#include "render/OpenGLRenderer.h"

#include "platform/Clock.h"

void OpenGLRenderer::FadeOut(float milliseconds, FadeMode mode, const float* rgb)
{
    StartFade(milliseconds, mode, rgb, 1);
}

void OpenGLRenderer::FadeIn(float milliseconds, FadeMode mode, const float* rgb)
{
    StartFade(milliseconds, mode, rgb, 0);
}

// A fade started while another runs replaces it.
void OpenGLRenderer::StartFade(float milliseconds, FadeMode mode, const float* rgb, std::uint8_t fadingOut)
{
    lastTick = platform::SystemClock().Milliseconds();
    fadeTimer.Start(milliseconds);
    if (mode == FadeOverlay) {
        overlayFadingOut = fadingOut;
    } else if (mode == FadeScene) {
        sceneFadingOut = fadingOut;
    } else {
        overlayFadingOut = fadingOut;
        sceneFadingOut = fadingOut;
    }
    fadeMode = mode;
    // Without a colour the previous fade's colour stays in use.
    if (rgb) {
        fadeColour[0] = rgb[0];
        fadeColour[1] = rgb[1];
        fadeColour[2] = rgb[2];
    }
}

// Fades run on wall-clock time between frames; the first advance counts from the start.
void OpenGLRenderer::AdvanceFade()
{
    if (!fadeTimer.IsRunning())
        return;
    previousTick = lastTick;
    lastTick = platform::SystemClock().Milliseconds();
    // The unsigned difference survives the tick counter's wrap: from 4294967291 to 5 gives 10.
    const auto step = static_cast<std::int32_t>(lastTick - previousTick);
    fadeTimer.SetElapsed(fadeTimer.GetElapsed() + static_cast<float>(step));
}

OpenGLRenderer::OverlayFade OpenGLRenderer::ReadOverlayFade()
{
    OverlayFade fade;
    if (!fadeTimer.IsRunning() || (fadeMode != FadeBoth && fadeMode != FadeOverlay))
        return fade;
    const float progress = fadeTimer.Progress();
    fade.applies = true;
    fade.mode = fadeMode;
    // At progress 0.25 an overlay fading out has alpha 0.75, and one fading in 0.25. The scene's
    // quad uses the opposite values, since it covers the picture.
    fade.alpha = overlayFadingOut == 1 ? 1.0f - progress : progress;
    return fade;
}
