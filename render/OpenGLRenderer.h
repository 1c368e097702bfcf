#pragma once

#include <cstdint>
#include <memory>

#include "app/facade/EngineInterface.h"
#include "platform/GlContext.h"
#include "platform/Text.h"
#include "render/Renderer.h"
#include "scene/StepTimers.h"

struct OverlayItem;

// The renderer over the window's OpenGL context: frame, clear colour, perspective, shading,
// textured or wireframe drawing and timed fades. The context is made current on the
// constructing thread (the engine thread), which makes every drawing call.
class OpenGLRenderer : public Renderer, public EngineInterface {
public:
    static constexpr const char* NoPixelFormatText = "没找到合适的显示模式";

    OpenGLRenderer(WindowHandle window, int width, int height, Camera* camera);
    // Makes the context current on the calling thread (the main thread at exit) and deletes it.
    ~OpenGLRenderer() override;
    OpenGLRenderer(const OpenGLRenderer&) = delete;
    OpenGLRenderer& operator=(const OpenGLRenderer&) = delete;

    void SetClearColor(int r, int g, int b) override;
    bool IsTexturing() override { return texturing == 1; }
    void SetTexturing(std::uint8_t on) override;
    void Resize(int width, int height) override;
    void SetPerspective(Camera* camera, float fovyDeg, float aspect, float nearDistance,
                        float farDistance) override;
    void SetSmoothShading(std::uint8_t on) override;
    void FadeOut(float milliseconds, FadeMode mode, const float* rgb) override;
    void FadeIn(float milliseconds, FadeMode mode, const float* rgb) override;
    bool IsFadeDone() override { return !fadeTimer.IsRunning(); }
    void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay) override;

    // Draws the visible objects of a frame inside the camera's view.
    virtual void DrawObjects(const ObjectMap& visible) { (void)visible; }
    void DrawOverlay(OverlayList* overlay);

    // The eye-space point under window position (x, y) (origin bottom left) at window depth z.
    void WindowToEye(int x, int y, int z, float* out3);

    // The overlay's share of the running fade, read once per frame where the overlay starts:
    // applies while a fade of mode 0 or 2 runs; reading can end the fade.
    struct OverlayFade {
        bool applies = false;
        FadeMode mode = FadeBoth;
        float alpha = 0.0f;
    };
    OverlayFade ReadOverlayFade();

    bool HasContext() const { return context != nullptr; }
    // Leaves the context current nowhere; the engine thread's last call before it ends.
    void ReleaseContext();

protected:
    // Makes the context current on the calling thread; false when there is none or it is
    // held by another thread.
    bool AcquireContext();
    std::uint8_t GetTexturing() const { return texturing; }
    // True from a frame's clear until the first pass that writes the stencil takes it.
    bool TakeClearedStencil()
    {
        const bool cleared = stencilCleared;
        stencilCleared = false;
        return cleared;
    }

private:
    void OpenContext();
    void SetInitialState();
    void StartFade(float milliseconds, FadeMode mode, const float* rgb, std::uint8_t fadingOut);
    void DrawFadeQuad();
    void AdvanceFade();
    void PlaceAtWindow(std::int32_t x, std::int32_t y);
    void DrawTextItem(const OverlayItem& item, const OverlayFade& fade, std::int32_t x, std::int32_t y);
    void DrawImageItem(OverlayItem& item, const OverlayFade& fade, std::int32_t x, std::int32_t y);

    WindowHandle window;
    std::unique_ptr<platform::GlContext> context;
    std::uint8_t texturing = 1;
    int width;
    int height;
    FadeMode fadeMode = FadeBoth;
    std::uint8_t overlayFadingOut = 0;
    std::uint8_t sceneFadingOut = 0;
    float fadeColour[3] = {0.0f, 0.0f, 0.0f};
    ProgressTimer fadeTimer;
    std::uint32_t lastTick = 0;
    std::uint32_t previousTick = 0;
    bool stencilCleared = false;
    // The overlay's text pictures, reused from item to item.
    platform::TextBitmap textBitmap;
};
