#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Clock.h"
#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"
#include "tests/render/GlTestSupport.h"

// A renderer over the test window with a scripted clock and the frames read back.
class RendererFixture : public testing::Test {
protected:
    void SetUp() override
    {
        clock.now = 1000;
        platform::SetSystemClock(&clock);
        window = TestWindow();
        ASSERT_NE(window, nullptr) << "no GL window";
        renderer = std::make_unique<TexturedRenderer>(window, TestWidth, TestHeight, &camera);
        ASSERT_TRUE(renderer->HasContext()) << "no GL context";
        capture = std::make_unique<FrameCapture>();
    }
    void TearDown() override
    {
        capture.reset();
        renderer.reset();
        platform::SetSystemClock(nullptr);
    }

    // One frame without viewer, objects or overlay.
    void Frame() { renderer->RenderFrame(nullptr, nullptr, nullptr); }

    ScriptedClock clock;
    WindowHandle window = nullptr;
    GLCamera camera;
    std::unique_ptr<TexturedRenderer> renderer;
    std::unique_ptr<FrameCapture> capture;
};

inline constexpr Rgba DefaultClear = {243, 191, 63, 255};

// dst under src at the alpha, as the blend unit rounds it.
inline Rgba Blend(const Rgba& dst, const float* src, float alpha)
{
    Rgba out{};
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<int>(dst[c] * (1.0f - alpha) + src[c] * 255.0f * alpha + 0.5f);
    out[3] = 255;
    return out;
}
