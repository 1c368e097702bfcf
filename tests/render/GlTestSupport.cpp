/*
 * Reads back what OpenGL drew and works out where a point should land, so that tests can compare
 * the two. A FrameCapture copies colour and stencil at each swap, and its queries look only at
 * those copies. ComputedView and MapPoint use plain arithmetic, while WindowPosition asks OpenGL
 * for its own matrices. Matrices are column-major, with the translation in elements 12 to 14.
 */
#include "tests/render/GlTestSupport.h"

#include <cstdlib>
#include <cstring>

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "platform/GlContext.h"
#include "platform/Window.h"
#include "tests/support/TestWindow.h"
#include "render/Camera.h"
#include "render/Rotation.h"

WindowHandle TestWindow()
{
    static WindowHandle window = OpenTestWindow("render tests", TestWidth, TestHeight);
    return window;
}

FrameCapture::FrameCapture()
{
    // The observer holds this object's address, which is why the class forbids copying and the
    // destructor takes the observer out.
    platform::SetSwapObserver([this] {
        pixels.assign(static_cast<std::size_t>(TestWidth * TestHeight * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, TestWidth, TestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        stencil.assign(static_cast<std::size_t>(TestWidth * TestHeight), 0);
        glReadPixels(0, 0, TestWidth, TestHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
        ++frames;
    });
}

FrameCapture::~FrameCapture()
{
    platform::SetSwapObserver({});
}

Rgba FrameCapture::Pixel(int x, int y) const
{
    // Pixel (32, 24) starts at (24 * 64 + 32) * 4 = 6272. Before the first frame the buffer is
    // empty and the answer is -1 in all four parts, which no byte can equal.
    const std::size_t at = static_cast<std::size_t>((y * TestWidth + x) * 4);
    if (at + 3 >= pixels.size())
        return {-1, -1, -1, -1};
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

int FrameCapture::Stencil(int x, int y) const
{
    const std::size_t at = static_cast<std::size_t>(y * TestWidth + x);
    return at < stencil.size() ? stencil[at] : -1;
}

bool FrameCapture::AllPixelsNear(const Rgba& colour, int tolerance) const
{
    // Without a frame the answer is false, or a test that presented nothing would pass.
    if (pixels.empty())
        return false;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(pixels[i + c] - colour[c]) > tolerance)
                return false;
        }
    }
    return true;
}

namespace {

// Gives a * b, so b acts on a point first. The output must be neither input, as it is written
// while they are still being read.
void Multiply(const float* a, const float* b, float* out)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
}

}  // namespace

void ComputedView(const Camera& camera, float* matrix16)
{
    float first[16];
    float second[16];
    const float* axis1 = camera.GetViewAxis1();
    const float* axis2 = camera.GetViewAxis2();
    ComputeRotationMatrix(-camera.GetViewAngle1(), axis1[0], axis1[1], axis1[2], first);
    ComputeRotationMatrix(-camera.GetViewAngle2(), axis2[0], axis2[1], axis2[2], second);
    float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    shift[12] = -camera.GetPosition(0);
    shift[13] = -camera.GetPosition(1);
    shift[14] = -camera.GetPosition(2);
    float rotations[16];
    Multiply(first, second, rotations);
    Multiply(rotations, shift, matrix16);
}

std::array<double, 3> WindowPosition(Camera& camera, const float* p)
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glMatrixMode(GL_MODELVIEW);
    // The push and pop keep the caller's modelview matrix; the matrix mode stays at GL_MODELVIEW.
    glPushMatrix();
    glLoadIdentity();
    camera.ApplyView();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    gluProject(p[0], p[1], p[2], modelview, projection, viewport, &x, &y, &z);
    return {x, y, z};
}

std::array<float, 3> MapPoint(const float* m, const float* p)
{
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}
