#pragma once

#include <cstdint>

#include "render/ObjectMap.h"

class Camera;
class CameraBody;
class OverlayList;

// What a fade covers.
enum FadeMode : std::int32_t {
    FadeBoth = 0,     // the scene under a coloured quad, and the overlay
    FadeScene = 1,    // the scene only
    FadeOverlay = 2,  // the overlay only
};

// The renderer as the game sees it. The defaults do nothing.
class Renderer {
public:
    // Components 0..255.
    virtual void SetClearColor(int r, int g, int b) { (void)r, (void)g, (void)b; }
    virtual bool IsTexturing() { return true; }
    // 1: textured drawing with the overlay; otherwise a blue wireframe without it.
    virtual void SetTexturing(std::uint8_t on) { (void)on; }
    virtual void Resize(int width, int height) { (void)width, (void)height; }
    virtual void SetPerspective(Camera* camera, float fovyDeg, float aspect, float nearDistance, float farDistance)
    {
        (void)camera, (void)fovyDeg, (void)aspect, (void)nearDistance, (void)farDistance;
    }
    virtual void SetSmoothShading(std::uint8_t on) { (void)on; }
    // Start a fade over the milliseconds; rgb (components 0..1) or null for the last colour.
    virtual void FadeOut(float milliseconds, FadeMode mode, const float* rgb)
    {
        (void)milliseconds, (void)mode, (void)rgb;
    }
    virtual void FadeIn(float milliseconds, FadeMode mode, const float* rgb)
    {
        (void)milliseconds, (void)mode, (void)rgb;
    }
    virtual bool IsFadeDone() { return true; }
    // Draws and presents one frame; each argument may be null.
    virtual void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay)
    {
        (void)viewer, (void)objects, (void)overlay;
    }
    virtual ~Renderer() = default;
};
