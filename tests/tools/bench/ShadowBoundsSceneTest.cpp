#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/SteppedClock.h"
#include "render/TexturedRenderer.h"
#include "tests/render/ShadowComparison.h"
#include "tools/bench/GameScene.h"
#include "tools/bench/GameSession.h"
#include "tools/bench/GameWindow.h"

namespace {

// Game time that moves only between steps, so that a frame drawn again is the same frame.
class StepOnlyClock final : public platform::Clock {
public:
    explicit StepOnlyClock(std::uint32_t start) : now(start) {}
    std::uint32_t Milliseconds() override { return now; }
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    std::uint32_t now;
};

// Passes every call to the game's renderer; a frame is drawn three times: shadows over the
// whole window, bounded, and none.
class ComparingRenderer final : public Renderer {
public:
    ComparingRenderer(bench::GameScene& scene, TexturedRenderer& real) : scene(scene), real(real) {}

    void SetClearColor(int r, int g, int b) override { real.SetClearColor(r, g, b); }
    bool IsTexturing() override { return real.IsTexturing(); }
    void SetTexturing(std::uint8_t on) override { real.SetTexturing(on); }
    void Resize(int width, int height) override { real.Resize(width, height); }
    void SetPerspective(Camera* camera, float fovyDeg, float aspect, float nearDistance, float farDistance) override
    {
        real.SetPerspective(camera, fovyDeg, aspect, nearDistance, farDistance);
    }
    void SetSmoothShading(std::uint8_t on) override { real.SetSmoothShading(on); }
    void FadeOut(float milliseconds, FadeMode mode, const float* rgb) override { real.FadeOut(milliseconds, mode, rgb); }
    void FadeIn(float milliseconds, FadeMode mode, const float* rgb) override { real.FadeIn(milliseconds, mode, rgb); }
    bool IsFadeDone() override { return real.IsFadeDone(); }
    void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay) override
    {
        last = CompareShadowBounding(real, bench::GameWindow::Width, bench::GameWindow::Height, [&](bool casting) {
            scene.SetShadows(casting);
            real.RenderFrame(viewer, objects, overlay);
        });
        scene.SetShadows(true);
    }

    ShadowComparison last;

private:
    bench::GameScene& scene;
    TexturedRenderer& real;
};

// The benchmark's frames over a run of its busiest section: each with its shadows bounded is
// the frame with them over the whole window, every pixel's colour and stencil.
TEST(ShadowBoundsScene, EveryFrameOfTheBenchmarksRunIsTheSameBounded)
{
    static std::string why;
    static bench::GameWindow* window = bench::GameWindow::Open(false, why).release();
    ASSERT_NE(window, nullptr) << why;
    bench::GameSession session;
    std::unique_ptr<bench::GameScene> scene;
    std::uint32_t start = 0;
    {
        platform::SteppedClock preparing;
        // Preparation's fade waits on the clock.
        preparing.SetAdvanceOnRead(true);
        scene = bench::GameScene::Prepare(window->Handle(), bench::GameWindow::Width, bench::GameWindow::Height, why);
        start = preparing.Milliseconds();
    }
    ASSERT_TRUE(scene) << why;
    StepOnlyClock clock(start);
    platform::SetSystemClock(&clock);
    ComparingRenderer comparing(*scene, scene->GameRenderer());

    // As many steps as the benchmark's frame rows play.
    constexpr int Steps = 870;
    int bounded = 0, shadowedFrames = 0, boxes = 0;
    for (int step = 0; step < Steps; ++step) {
        clock.now += platform::SteppedClock::DefaultStepMs;
        scene->StepDrawnBy(&comparing);
        const ShadowComparison& frame = comparing.last;
        ASSERT_TRUE(frame.Same()) << "step " << step << ": " << frame.differentColours << " colours and "
                                  << frame.differentStencils << " stencil values differ, first at "
                                  << frame.firstDifference;
        bounded += frame.bounded;
        shadowedFrames += frame.shadowed > 0;
        boxes += frame.boxes;
    }
    platform::SetSystemClock(nullptr);
    std::printf("%d of %d frames bounded in %d rectangles; %d with shadows in view\n", bounded, Steps, boxes,
                shadowedFrames);
    // The comparison holds something: shadows in view, and the bound taken.
    EXPECT_GE(shadowedFrames, Steps * 9 / 10);
    EXPECT_GE(bounded, Steps * 9 / 10);
}

}  // namespace
