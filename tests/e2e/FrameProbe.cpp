/*
 * Measures a rendered frame by reading back the OpenGL buffers and matrices, so it needs the
 * frame's context current. Project runs a world point through the view and projection to a window
 * position. Shoot saves the colours, counts them and compares brightness across shadow edges, then
 * redraws the player alone to compare its depth with the frame's. That redraw clears colour, depth
 * and stencil, so everything wanted from the original frame is read before it.
 */
#include "tests/e2e/FrameProbe.h"

#include <GL/gl.h>

#include <cmath>
#include <unordered_set>

#include "render/Camera.h"
#include "render/ObjectMap.h"
#include "render/TexturedRenderer.h"
#include "render/ViewerCamera.h"
#include "tests/render/PngFile.h"

namespace {

constexpr ObjectKey PlayerKey = 3;

// The modelview matrix of the viewer's view, as the renderer sets it for the scene.
bool ViewMatrix(CameraBody* viewer, float* modelview16)
{
    Camera* camera = viewer ? ViewerCamera(viewer) : nullptr;
    if (!camera)
        return false;
    // The view is built on a pushed matrix and popped again, so the caller's modelview matrix
    // survives; the matrix mode stays at GL_MODELVIEW.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    camera->ApplyView();
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview16);
    glPopMatrix();
    return true;
}

void Transform(const float* m16, const float* in4, float* out4)
{
    // OpenGL stores matrices by column, so the element at a row and column is m16[column * 4 +
    // row], and the translation sits in 12 to 14.
    for (int row = 0; row < 4; ++row)
        out4[row] = m16[row] * in4[0] + m16[4 + row] * in4[1] + m16[8 + row] * in4[2] + m16[12 + row] * in4[3];
}

}  // namespace

FrameProbe::Projection FrameProbe::Project(CameraBody* viewer, const std::array<float, 3>& point) const
{
    Projection result;
    float modelview[16], projection[16];
    if (!ViewMatrix(viewer, modelview))
        return result;
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const float world[4] = {point[0], point[1], point[2], 1.0f};
    float eye[4], clip[4];
    Transform(modelview, world, eye);
    Transform(projection, eye, clip);
    // A point behind the eye is still known, but returns with inside false and its position left
    // at 0, 0.
    result.known = true;
    // Dividing by a zero w is undefined for the position, and a negative w would mirror a point
    // behind the eye into the window.
    if (clip[3] <= 0.0f)
        return result;
    // Maps -1..1 to 0..width: at a width of 640, a quotient of 0.5 gives 1.5 * 0.5 * 640 = 480.
    result.x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(width);
    result.y = (clip[1] / clip[3] + 1.0f) * 0.5f * static_cast<float>(height);
    result.inside = result.x >= 0.0f && result.x < static_cast<float>(width) && result.y >= 0.0f &&
                    result.y < static_cast<float>(height) && eye[2] < 0.0f;
    return result;
}

FrameProbe::Picture FrameProbe::Shoot(const std::filesystem::path& file, CameraBody* viewer, SceneObject* player)
{
    Picture picture;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // When the file can't be written the picture keeps its defaults, so playerPixels stays -1.
    if (!WritePng(file.string(), width, height, pixels))
        return picture;
    picture.colours = CountColoursOutsideFrameRateText(pixels);
    // Must come before the silhouette pass, which clears the stencil buffer.
    MeasureShadows(pixels, picture);
    if (player) {
        std::vector<float> frameDepth(static_cast<std::size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, frameDepth.data());
        // Without a camera this answers 0 and leaves playerShown at -1.
        picture.playerPixels = PlayerSilhouette(viewer, player, frameDepth, picture.playerShown);
    }
    return picture;
}

// The stencil buffer still holds what the shadow volumes marked: where the frame is in shadow.
// Across a shadow's edge the shadowed side is the darker, where the pass darkened it.
void FrameProbe::MeasureShadows(const std::vector<std::uint8_t>& rgba, Picture& picture) const
{
    constexpr int Across = 3;
    constexpr int Darker = 85;  // percent of the unshadowed side's brightness
    std::vector<std::uint8_t> stencil(static_cast<std::size_t>(width) * height);
    // Stencil rows are one byte a pixel; a wider alignment would pad rows whose width is not a
    // multiple of it and write past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    const auto brightness = [&](std::size_t i) { return rgba[i * 4] + rgba[i * 4 + 1] + rgba[i * 4 + 2]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (stencil[i] == 0)
                continue;
            ++picture.shadowPixels;
            // Near the right border i + Across would fall in the next row, so those pixels form no
            // edge.
            if (x + Across >= width || stencil[i + Across] != 0)
                continue;
            ++picture.shadowEdges;
            // Whole-number percentages: against an unshadowed sum of 300 the limit is 25500, so
            // 254 counts as darker and 255 does not.
            picture.darkerEdges += brightness(i) * 100 < brightness(i + Across) * Darker ? 1 : 0;
        }
    }
}

int FrameProbe::CountColoursOutsideFrameRateText(const std::vector<std::uint8_t>& rgba) const
{
    // The frame-rate text starts at 90% of the width and of the height (from the bottom left);
    // its box is kept out with a margin below for the glyphs' descent.
    const int textLeft = width * 9 / 10 - 2;
    // At 640 by 480 the box begins at x 574 and y 420.
    const int textBottom = height * 9 / 10 - 12;
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x >= textLeft && y >= textBottom)
                continue;
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            // Alpha is left out, so pixels that differ only in it count as one colour.
            colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
                           rgba[i + 2]);
        }
    }
    return static_cast<int>(colours.size());
}

// The player drawn alone into a cleared frame: the pixels its faces wrote depth to.
int FrameProbe::PlayerSilhouette(CameraBody* viewer, SceneObject* player, const std::vector<float>& frameDepth,
                                  int& shown)
{
    Camera* camera = viewer ? ViewerCamera(viewer) : nullptr;
    if (!camera)
        return 0;
    // Saves the masks, clear depth and matrix mode changed below; matrices are not attributes,
    // hence the separate push.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Clears obey the write masks, so with depth writes off the frame's old depth would remain and
    // be counted as the player.
    glStencilMask(~0u);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    camera->ApplyView();
    renderer.DrawObjects(ObjectMap{{PlayerKey, player}});
    std::vector<float> depth(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    // Popped before the attributes, which may bring back another matrix mode and so another stack.
    glPopMatrix();
    glPopAttrib();
    int covered = 0;
    shown = 0;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        // Still at the cleared depth: no face of the player wrote here.
        if (depth[i] >= 1.0f)
            continue;
        ++covered;
        // Equal depth means the player is the frontmost surface in the frame too; at 0.95 alone
        // against 0.90 in the frame, something nearer hides it.
        shown += std::fabs(depth[i] - frameDepth[i]) < 1e-6f ? 1 : 0;
    }
    return covered;
}
