/*
 * Darkens shadowed pixels by counting volume faces in the stencil buffer. The volumes are built
 * once and drawn twice, back faces adding and front faces subtracting where they lie before the
 * scene. A pixel with both in front returns to 0; one inside a volume does not and is darkened.
 * The scene's depth must already be drawn, and the changed state is restored at the end.
 */
#include <GL/gl.h>

#include "render/TexturedRenderer.h"

namespace {

// The front cap, the sides and the back cap, into the stencil buffer only.
void DrawVolumeParts(const ShadowVolumes& shadows)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    if (!shadows.FrontCap().empty()) {
        glVertexPointer(3, GL_DOUBLE, 0, shadows.FrontCap().data());
        // The arrays hold flat x, y, z triples: 9 values make 3 vertices, one triangle.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadows.FrontCap().size() / 3));
    }
    if (!shadows.Sides().empty()) {
        glVertexPointer(3, GL_FLOAT, 0, shadows.Sides().data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(shadows.Sides().size() / 3));
    }
    if (!shadows.BackCap().empty()) {
        glVertexPointer(3, GL_FLOAT, 0, shadows.BackCap().data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadows.BackCap().size() / 3));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Limits the darkening to the window box the volumes can cover, when they have one.
void ScissorToVolumes(const ShadowVolumes& shadows)
{
    GLdouble modelview[16], projection[16], clip[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelview[column * 4 + k];
            // Projection times modelview, column by column as OpenGL stores matrices.
            clip[column * 4 + row] = sum;
        }
    }
    std::int32_t box[4];
    // Without a box no scissor is set, and the rectangle covers the whole viewport.
    if (!shadows.WindowBox(clip, viewport, box))
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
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

void TexturedRenderer::DrawShadowVolumes(const ObjectMap& visible)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Clearing obeys the stencil mask, so all bits are opened first.
    glStencilMask(~0u);
    if (!TakeClearedStencil())
        glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    // Depth writes stay off so that the volumes are tested against the scene, not against each
    // other.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_LESS);

    shadows.Build(visible);

    glCullFace(GL_FRONT);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR_WRAP);
    DrawVolumeParts(shadows);
    glCullFace(GL_BACK);
    // Wrapping matters: a pixel seeing only the front face goes from 0 to the largest value, where
    // a clamped decrement would stay at 0 and lose the shadow.
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR_WRAP);
    DrawVolumeParts(shadows);

    // Without a volume the stencil stayed 0 everywhere and the rectangle would change nothing.
    if (!shadows.FrontCap().empty() || !shadows.Sides().empty()) {
        ScissorToVolumes(shadows);
        Darken();
    }
    glPopClientAttrib();
    glPopAttrib();
}
