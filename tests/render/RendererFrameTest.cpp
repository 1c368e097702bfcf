/*
 * Checks what the renderer leaves in the frame and in the GL state: clear colours, fades, the
 * projection and window positions mapped to eye space. Fades follow the scripted clock, and each
 * frame draws with the progress known before it and then adds the time passed, so tests move the
 * clock and call Frame twice. A fade ends when its end value is read, by the quad or by
 * ReadOverlayFade, and not merely when its time is up. The captured pixels are compared with
 * Blend, which works out the same mix on the CPU.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "tests/render/RendererFixture.h"

namespace {

using RendererFrame = RendererFixture;

TEST_F(RendererFrame, ClearsToTheDefaultColourTheGivenOneAndBlackForWireframe)
{
    Frame();
    ASSERT_EQ(capture->Frames(), 1);
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0)) << "corner " << capture->Pixel(0, 0)[0];

    renderer->SetClearColor(10, 20, 30);
    Frame();
    EXPECT_TRUE(capture->AllPixelsNear({10, 20, 30, 255}, 0));

    renderer->SetTexturing(0);
    EXPECT_FALSE(renderer->IsTexturing());
    Frame();
    EXPECT_TRUE(capture->AllPixelsNear({0, 0, 0, 255}, 0));

    // Turning texturing on again brings back the default colour, not the 10, 20, 30 set before.
    renderer->SetTexturing(1);
    EXPECT_TRUE(renderer->IsTexturing());
    Frame();
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
}

TEST_F(RendererFrame, SceneFadeOutBlendsByWallClockProgressAndLeavesNothingAfterItsEnd)
{
    const float red[3] = {1.0f, 0.0f, 0.0f};
    renderer->FadeOut(1000.0f, FadeScene, red);  // at 1000 ms
    EXPECT_FALSE(renderer->IsFadeDone());

    clock.now = 1250;
    Frame();  // progress 0: the quad is still clear; then 250 ms pass
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
    Frame();  // progress 0.25
    // For red over the clear colour at 0.25, Blend gives 243 * 0.75 + 255 * 0.25 = 246, then 143
    // and 47. The tolerance of 1 allows for another rounding in the blend unit.
    EXPECT_TRUE(capture->AllPixelsNear(Blend(DefaultClear, red, 0.25f), 1))
        << capture->Pixel(5, 5)[0] << " " << capture->Pixel(5, 5)[1] << " " << capture->Pixel(5, 5)[2];

    clock.now = 1700;
    Frame();  // still 0.25; then 450 ms more
    Frame();  // progress 0.7
    EXPECT_TRUE(capture->AllPixelsNear(Blend(DefaultClear, red, 0.7f), 1));
    EXPECT_FALSE(renderer->IsFadeDone());

    // 1300 ms into a fade of 1000 ms: the progress must stop at 1, which gives pure red with no
    // tolerance.
    clock.now = 2300;
    Frame();
    Frame();  // past the end: drawn at its end value, and the fade is over
    EXPECT_TRUE(capture->AllPixelsNear({255, 0, 0, 255}, 0));
    EXPECT_TRUE(renderer->IsFadeDone());
    Frame();  // a finished fade-out leaves the scene uncovered
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
}

TEST_F(RendererFrame, FadeModesDecideTheQuadAndTheOverlaysShare)
{
    // quad says whether the full-screen quad is drawn, overlay whether the overlay takes part in
    // the fade. Each alpha has a meaning only when its flag is true.
    struct Case {
        bool out;
        FadeMode mode;
        bool quad;
        float quadAlpha;
        bool overlay;
        float overlayAlpha;
    };
    // 100 of 400 ms make progress 0.25. Fading out, the quad's alpha is the progress and the
    // overlay's is the rest, 0.75; fading in swaps the two.
    const Case cases[] = {
        {true, FadeBoth, true, 0.25f, true, 0.75f},   {true, FadeScene, true, 0.25f, false, 0.0f},
        {true, FadeOverlay, false, 0.0f, true, 0.75f}, {false, FadeBoth, true, 0.75f, true, 0.25f},
        {false, FadeScene, true, 0.75f, false, 0.0f},  {false, FadeOverlay, false, 0.0f, true, 0.25f},
    };
    const float blue[3] = {0.0f, 0.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.out ? "out" : "in") << " mode " << c.mode);
        // The clock goes back for each case while the last fade is still unfinished, so a new fade
        // has to replace the running one and count from its own start.
        clock.now = 5000;
        if (c.out)
            renderer->FadeOut(400.0f, c.mode, blue);
        else
            renderer->FadeIn(400.0f, c.mode, blue);
        clock.now = 5100;
        Frame();
        Frame();
        const Rgba expected = c.quad ? Blend(DefaultClear, blue, c.quadAlpha) : DefaultClear;
        EXPECT_TRUE(capture->AllPixelsNear(expected, 1)) << capture->Pixel(1, 1)[2];

        // Frame passes no overlay, so the overlay's share is read here directly. The progress is
        // short of the end, so this read doesn't finish the fade.
        const OpenGLRenderer::OverlayFade overlay = renderer->ReadOverlayFade();
        EXPECT_EQ(overlay.applies, c.overlay);
        if (c.overlay) {
            EXPECT_EQ(overlay.mode, c.mode);
            EXPECT_FLOAT_EQ(overlay.alpha, c.overlayAlpha);
        }
    }
}

TEST_F(RendererFrame, AFadeWithoutColourKeepsThePreviousOneBlackAtFirst)
{
    const float green[3] = {0.0f, 1.0f, 0.0f};
    struct Step {
        const float* colour;
        Rgba expected;
    };
    // The order matters: the first null finds the initial black, the second finds the green left
    // by the step before it.
    const Step steps[] = {{nullptr, {0, 0, 0, 255}}, {green, {0, 255, 0, 255}}, {nullptr, {0, 255, 0, 255}}};
    for (const Step& step : steps) {
        renderer->FadeOut(0.0f, FadeScene, step.colour);
        Frame();  // a fade of no time is drawn once, at its end value: fully covered
        EXPECT_TRUE(capture->AllPixelsNear(step.expected, 0));
        EXPECT_TRUE(renderer->IsFadeDone());
        Frame();
        EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
    }
}

TEST_F(RendererFrame, AnOverlayFadeEndsWhenTheOverlayReadsItsEnd)
{
    // In this mode the quad is drawn too, so a frame without an overlay is enough to finish the
    // fade.
    renderer->FadeOut(300.0f, FadeBoth, nullptr);
    clock.now += 500;
    Frame();  // the first advance counts from the start
    Frame();  // no overlay given: the quad reads the end and is drawn fully
    EXPECT_TRUE(capture->AllPixelsNear({0, 0, 0, 255}, 0));
    EXPECT_TRUE(renderer->IsFadeDone());

    // With FadeOverlay no quad is drawn, so nothing in these two frames reads the fade, although
    // its 300 ms have passed.
    renderer->FadeIn(300.0f, FadeOverlay, nullptr);
    clock.now += 500;
    Frame();
    Frame();
    EXPECT_FALSE(renderer->IsFadeDone());  // only frames that draw an overlay read it
    // Reading has an effect: this call answers the end value once and finishes the fade, and the
    // next one finds no fade that applies.
    const OpenGLRenderer::OverlayFade last = renderer->ReadOverlayFade();
    EXPECT_TRUE(last.applies);
    EXPECT_FLOAT_EQ(last.alpha, 1.0f);
    EXPECT_TRUE(renderer->IsFadeDone());
    EXPECT_FALSE(renderer->ReadOverlayFade().applies);
}

TEST_F(RendererFrame, TheFadeQuadLeavesTexturingAsTheDrawingModeWantsIt)
{
    // Both modes are tried because drawing the fade quad changes the texturing switch and the
    // current colour, and the state afterwards must suit the mode that is set.
    for (std::uint8_t texturing : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(testing::Message() << "texturing " << int(texturing));
        renderer->SetTexturing(texturing);
        renderer->FadeOut(1000.0f, FadeScene, nullptr);
        Frame();
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), texturing == 1 ? GL_TRUE : GL_FALSE);
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        if (texturing == 0) {
            EXPECT_EQ(colour[0], 0.0f);
            EXPECT_EQ(colour[1], 0.0f);
            EXPECT_EQ(colour[2], 1.0f) << "wireframe lines stay blue";
        }
    }
}

TEST_F(RendererFrame, WindowPositionsMapToTheNearPlaneAndBack)
{
    // The near plane lies at 10 and half the field of view is 27 degrees, so half the height is 10
    // * tan(27) = 5.095 and half the width 5.095 * 64 / 48 = 6.794.
    const double halfHeight = 10.0 * std::tan(27.0 * 3.14159265358979 / 180.0);
    const double halfWidth = halfHeight * TestWidth / TestHeight;
    struct Corner {
        int x, y;
        double ex, ey;
    };
    // Window y counts from the bottom, so y = 0 belongs to the negative eye y.
    const Corner corners[] = {{0, 0, -halfWidth, -halfHeight},
                              {TestWidth, 0, halfWidth, -halfHeight},
                              {TestWidth, TestHeight, halfWidth, halfHeight},
                              {0, TestHeight, -halfWidth, halfHeight}};
    for (const Corner& c : corners) {
        float eye[3];
        renderer->WindowToEye(c.x, c.y, 0, eye);
        EXPECT_NEAR(eye[0], c.ex, 1e-3);
        EXPECT_NEAR(eye[1], c.ey, 1e-3);
        EXPECT_NEAR(eye[2], -10.0, 1e-3);
    }

    float eye[3];
    renderer->WindowToEye(17, 31, 0, eye);
    // The point is already in eye space, so an identity modelview lets gluProject apply the
    // projection and viewport alone. It must give back 17 and 31, with depth 0 for the near plane.
    GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    ASSERT_EQ(gluProject(eye[0], eye[1], eye[2], identity, projection, viewport, &wx, &wy, &wz), GL_TRUE);
    EXPECT_NEAR(wx, 17.0, 1e-3);
    EXPECT_NEAR(wy, 31.0, 1e-3);
    EXPECT_NEAR(wz, 0.0, 1e-4);
}

TEST_F(RendererFrame, ConstructionSetsThePerspectiveAndTheDrawingState)
{
    EXPECT_EQ(camera.GetFovy(), 54.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), static_cast<float>(double(TestWidth) / TestHeight));
    EXPECT_EQ(camera.GetNear(), 10.0f);
    EXPECT_EQ(camera.GetFar(), 500000.0f);

    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The vertical scale is 1 / tan(27) = 1.963, and the horizontal one is that times 48 / 64, or
    // 1.472.
    const double f = 1.0 / std::tan(27.0 * 3.14159265358979 / 180.0);
    EXPECT_NEAR(projection[5], f, 1e-5);
    EXPECT_NEAR(projection[0], f * TestHeight / TestWidth, 1e-5);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
    GLint depthFunction = 0, envMode = 0, minFilter = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(depthFunction, GL_LEQUAL);
    EXPECT_EQ(envMode, GL_REPLACE);
    EXPECT_EQ(minFilter, GL_NEAREST);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);

    renderer->SetSmoothShading(0);
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_FLAT);
    renderer->Resize(20, 10);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 20);
    EXPECT_EQ(viewport[3], 10);
}

TEST(RendererSize, AZeroHeightGivesASquareAspect)
{
    ASSERT_NE(TestWindow(), nullptr);
    GLCamera camera;
    // A height of 0 can't be used as a divisor, so the aspect falls back to 1 and the projection
    // has equal, finite scales in both directions.
    TexturedRenderer renderer(TestWindow(), TestWidth, 0, &camera);
    ASSERT_TRUE(renderer.HasContext());
    EXPECT_EQ(camera.GetAspect(), 1.0f);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_TRUE(std::isfinite(projection[0]));
    EXPECT_NEAR(projection[0], projection[5], 1e-9);
}

}  // namespace
