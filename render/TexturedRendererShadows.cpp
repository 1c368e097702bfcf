#include <GL/gl.h>

#include "render/TexturedRenderer.h"

namespace {

template <class T>
void DrawRange(GLenum type, GLenum mode, const std::vector<T>& corners, std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    glVertexPointer(3, type, 0, corners.data() + first * 3);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

// The front cap, the sides and the back cap of every caster.
void DrawVolumeParts(const ShadowVolumes& shadows)
{
    DrawRange(GL_DOUBLE, GL_TRIANGLES, shadows.FrontCap(), 0, shadows.FrontCap().size() / 3);
    DrawRange(GL_FLOAT, GL_QUADS, shadows.Sides(), 0, shadows.Sides().size() / 3);
    DrawRange(GL_FLOAT, GL_TRIANGLES, shadows.BackCap(), 0, shadows.BackCap().size() / 3);
}

ShadowView CurrentView()
{
    ShadowView view;
    glGetDoublev(GL_MODELVIEW_MATRIX, view.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    return view;
}

// Limits the darkening to the window box the volumes can cover, when they have one.
void ScissorToVolumes(const ShadowVolumes& shadows)
{
    const ShadowView view = CurrentView();
    GLdouble clip[16];
    MultiplyMatrices(view.projection, view.modelview, clip);
    std::int32_t box[4];
    if (!shadows.WindowBox(clip, view.viewport, box))
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

// Back faces count up, front faces down, where they lie in front of the drawn picture.
template <class Draw>
void CountIntoStencil(bool depthTest, Draw draw)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_LESS);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    glCullFace(GL_FRONT);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR_WRAP);
    draw();
    glCullFace(GL_BACK);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR_WRAP);
    draw();
}

// Half black over the whole window where the stencil is not zero.
void Darken()
{
    // The projection below flips y and so reverses the rectangle's winding; culling could remove
    // it.
    glDisable(GL_CULL_FACE);
    glStencilFunc(GL_NOTEQUAL, 0, ~0u);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Expects the modelview matrix to be current on entry, since the mode is not set before this
    // push.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, 0, 1);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(0.0f, 0.0f, -0.1f);
    glVertex3f(1.0f, 0.0f, -0.1f);
    glVertex3f(1.0f, 1.0f, -0.1f);
    glVertex3f(0.0f, 1.0f, -0.1f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace

void TexturedRenderer::DrawShadowVolumes(const ObjectMap& visible, const WorldBox* drawn)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glStencilMask(~0u);
    if (!TakeClearedStencil())
        glClear(GL_STENCIL_BUFFER_BIT);
    shadows.Build(visible);
    glEnableClientState(GL_VERTEX_ARRAY);
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    lastBounded = boundShadows && drawn && shadowBounds.Compute(shadows, *drawn, CurrentView());
    if (lastBounded) {
        // Each rectangle gets the whole volumes, drawn as they are without the bound: the
        // rasteriser's pixels depend on how the corners are split into draws.
        glEnable(GL_SCISSOR_TEST);
        for (const ShadowBounds::Rectangle& box : shadowBounds.Boxes()) {
            glScissor(box[0], box[1], box[2], box[3]);
            CountIntoStencil(depthTest, [&] { DrawVolumeParts(shadows); });
            Darken();
        }
    } else {
        CountIntoStencil(depthTest, [&] { DrawVolumeParts(shadows); });
        // Without a volume the stencil stayed 0 everywhere and the rectangle would change nothing.
        if (!shadows.FrontCap().empty() || !shadows.Sides().empty()) {
            ScissorToVolumes(shadows);
            Darken();
        }
    }
    glPopClientAttrib();
    glPopAttrib();
}
