/*
 * Sets up the renderer's OpenGL state and holds the calls that change it between frames. The
 * constructor opens the context, sets the initial state, then the perspective, then blending and
 * depth testing. Without a context it makes no OpenGL calls, but the camera still receives its
 * projection.
 */
#include "render/OpenGLRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/Dialogs.h"
#include "render/Camera.h"

namespace {

constexpr float DefaultClear[3] = {243.0f / 255.0f, 191.0f / 255.0f, 63.0f / 255.0f};
constexpr float FieldOfView = 54.0f;
constexpr float NearDistance = 10.0f;
constexpr float FarDistance = 500000.0f;

}  // namespace

OpenGLRenderer::OpenGLRenderer(WindowHandle owner, int w, int h, Camera* camera)
    : window(owner), width(w), height(h)
{
    OpenContext();
    if (context)
        SetInitialState();
    // A window without height has no aspect of its own; it is drawn square.
    const double aspect = height != 0 ? static_cast<double>(width) / height : 1.0;
    // An 800 by 600 window gives an aspect of 1.333. The cast to double keeps the division from
    // being an integer one, which would give 1.
    SetPerspective(camera, FieldOfView, static_cast<float>(aspect), NearDistance, FarDistance);
    if (context) {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearDepth(1.0);
        // With LEQUAL, a later pass at exactly the same depth still draws over an earlier one.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
    }
}

OpenGLRenderer::~OpenGLRenderer()
{
    if (context) {
        // Deleting OpenGL objects needs a current context, and the constructing thread must have
        // released it before another thread can take it here.
        AcquireContext();
        context.reset();
    }
}

void OpenGLRenderer::OpenContext()
{
    platform::GlContext::Status status = platform::GlContext::Status::Ready;
    context = platform::GlContext::Create(window, status);
    // Only this status brings up a message; construction goes on either way.
    if (status == platform::GlContext::Status::NoPixelFormat)
        platform::SystemDialogs().Show(nullptr, NoPixelFormatText, "Error",
                                       platform::box::Ok | platform::box::IconExclamation);
}

void OpenGLRenderer::SetInitialState()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // GL_REPLACE takes the texture's colour and ignores glColor, so anything drawn in a plain
    // colour must disable texturing first.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glClearColor(DefaultClear[0], DefaultClear[1], DefaultClear[2], 1.0f);
    glViewport(0, 0, width, height);
}

bool OpenGLRenderer::AcquireContext()
{
    return context && context->MakeCurrent();
}

void OpenGLRenderer::ReleaseContext()
{
    if (context)
        context->ReleaseCurrent();
}

void OpenGLRenderer::SetClearColor(int r, int g, int b)
{
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

void OpenGLRenderer::SetTexturing(std::uint8_t on)
{
    texturing = on;
    // Only the value 1 means textured; any other value selects the black background and blue
    // drawing colour. Both branches overwrite a colour set by SetClearColor.
    if (on == 1) {
        glEnable(GL_TEXTURE_2D);
        glClearColor(DefaultClear[0], DefaultClear[1], DefaultClear[2], 1.0f);
    } else {
        glDisable(GL_TEXTURE_2D);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    }
}

void OpenGLRenderer::Resize(int w, int h)
{
    glViewport(0, 0, w, h);
}

void OpenGLRenderer::SetPerspective(Camera* camera, float fovyDeg, float aspect, float nearDistance,
                                    float farDistance)
{
    // The camera is told before the context check, so its stored projection is valid even when
    // OpenGL has none.
    if (camera)
        camera->SetProjection(fovyDeg, aspect, nearDistance, farDistance);
    if (!context)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovyDeg, aspect, nearDistance, farDistance);
    // Leaves the modelview matrix selected, which the frame's push, load and translate calls rely
    // on.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void OpenGLRenderer::SetSmoothShading(std::uint8_t on)
{
    glShadeModel(on == 1 ? GL_SMOOTH : GL_FLAT);
}
