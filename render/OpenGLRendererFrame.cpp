#include "render/OpenGLRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/Camera.h"
#include "render/ViewerCamera.h"
#include "scene/SceneObject.h"

void OpenGLRenderer::RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay)
{
    // The stencil goes with the depth buffer: the packed buffer clears in one fast pass, where
    // clearing its stencil alone later would rewrite every depth value around it.
    glStencilMask(~0u);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stencilCleared = true;
    Camera* camera = viewer ? ViewerCamera(viewer) : nullptr;
    if (camera && objects) {
        glPushMatrix();
        // Popped on every way out: a drawing that throws leaves the stack as it found it.
        const struct MatrixPop {
            ~MatrixPop() { glPopMatrix(); }
        } pop;
        glLoadIdentity();
        camera->ApplyView();
        ObjectMap visible;
        for (const auto& [key, object] : *objects) {
            if (object && object->IsVisible())
                visible.emplace_hint(visible.end(), key, object);
        }
        DrawObjects(visible);
    }
    if (texturing == 1 && overlay)
        DrawOverlay(overlay);
    if (fadeTimer.IsRunning() && (fadeMode == FadeBoth || fadeMode == FadeScene))
        DrawFadeQuad();
    glFlush();
    if (context)
        context->SwapBuffers();
    AdvanceFade();
}

// A quad in the fade colour over the whole window, on the near plane.
void OpenGLRenderer::DrawFadeQuad()
{
    glLoadIdentity();
    glPushAttrib(GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    float corners[4][3];
    WindowToEye(0, 0, 0, corners[0]);
    WindowToEye(width, 0, 0, corners[1]);
    WindowToEye(width, height, 0, corners[2]);
    WindowToEye(0, height, 0, corners[3]);
    const float progress = fadeTimer.Progress();
    const float alpha = sceneFadingOut == 1 ? progress : 1.0f - progress;
    glColor4f(fadeColour[0], fadeColour[1], fadeColour[2], alpha);
    glBegin(GL_POLYGON);
    for (const auto& corner : corners)
        glVertex3f(corner[0], corner[1], corner[2]);
    glEnd();
    // The wireframe draws untextured: texturing comes back only with textured drawing.
    if (texturing == 1)
        glEnable(GL_TEXTURE_2D);
    glPopAttrib();
}

void OpenGLRenderer::WindowToEye(int x, int y, int z, float* out3)
{
    GLdouble modelview[16] = {};
    GLdouble projection[16] = {};
    GLint viewport[4] = {};
    glPushMatrix();
    glLoadIdentity();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    GLdouble eye[3] = {0.0, 0.0, 0.0};
    gluUnProject(x, y, z, modelview, projection, viewport, &eye[0], &eye[1], &eye[2]);
    out3[0] = static_cast<float>(eye[0]);
    out3[1] = static_cast<float>(eye[1]);
    out3[2] = static_cast<float>(eye[2]);
}
