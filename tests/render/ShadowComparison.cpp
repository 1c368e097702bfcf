/*
 * Draws one scene three times and compares the results pixel by pixel: shadows over the whole
 * window, shadows bounded, and no shadows. Each picture is copied by a swap observer, so colour
 * and stencil are read as the frame is presented. The first two pictures give the difference
 * counts, and the third tells which pixels the shadows changed. The renderer is left with shadow
 * bounding switched on.
 */
#include "tests/render/ShadowComparison.h"

#include <GL/gl.h>

#include "platform/GlContext.h"
#include "render/TexturedRenderer.h"

namespace {

struct Picture {
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> stencil;
};

Picture Drawn(int width, int height, const std::function<void(bool)>& draw, bool casting)
{
    Picture picture;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The observer holds references to locals, so it is removed before this function returns. If
    // draw presents nothing, both vectors stay empty, which the caller tests for.
    platform::SetSwapObserver([&] {
        picture.colour.assign(pixels * 4, 0);
        picture.stencil.assign(pixels, 0);
        // With the default alignment of 4, a window 161 wide would get 164 stencil bytes per row
        // and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.colour.data());
        glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, picture.stencil.data());
    });
    draw(casting);
    platform::SetSwapObserver({});
    return picture;
}

std::string Describe(const Picture& a, const Picture& b, std::size_t at, int width)
{
    const auto colour = [](const Picture& p, std::size_t i) {
        return std::to_string(p.colour[i * 4]) + " " + std::to_string(p.colour[i * 4 + 1]) + " " +
               std::to_string(p.colour[i * 4 + 2]) + " stencil " + std::to_string(p.stencil[i]);
    };
    const auto w = static_cast<std::size_t>(width);
    // Pixel 325 of a window 160 wide reads "5,2", with y counted from the bottom row, where
    // glReadPixels starts.
    return std::to_string(at % w) + "," + std::to_string(at / w) + ": " + colour(a, at) + " unbounded, " +
           colour(b, at) + " bounded";
}

}  // namespace

ShadowComparison CompareShadowBounding(TexturedRenderer& renderer, int width, int height,
                                       const std::function<void(bool)>& draw)
{
    ShadowComparison result;
    result.width = width;
    result.height = height;
    renderer.SetShadowBounding(false);
    const Picture whole = Drawn(width, height, draw, true);
    renderer.SetShadowBounding(true);
    const Picture bounded = Drawn(width, height, draw, true);
    // Taken before the third draw, so that both values describe the bounded frame.
    result.bounded = renderer.ShadowsWereBounded();
    result.boxes = renderer.ShadowBoxCount();
    const Picture plain = Drawn(width, height, draw, false);
    if (whole.stencil.empty() || bounded.stencil.empty() || plain.stencil.empty()) {
        result.firstDifference = "no frame presented";
        // A count of -1 keeps Same() false when there was nothing to compare.
        result.differentColours = -1;
        return result;
    }
    for (std::size_t i = 0; i < whole.stencil.size(); ++i) {
        const bool colour = whole.colour[i * 4] != bounded.colour[i * 4] ||
                            whole.colour[i * 4 + 1] != bounded.colour[i * 4 + 1] ||
                            whole.colour[i * 4 + 2] != bounded.colour[i * 4 + 2] ||
                            whole.colour[i * 4 + 3] != bounded.colour[i * 4 + 3];
        const bool stencil = whole.stencil[i] != bounded.stencil[i];
        result.differentColours += colour;
        result.differentStencils += stencil;
        result.shadowed += whole.colour[i * 4] != plain.colour[i * 4] || whole.colour[i * 4 + 1] != plain.colour[i * 4 + 1] ||
                           whole.colour[i * 4 + 2] != plain.colour[i * 4 + 2];
        if ((colour || stencil) && result.firstDifference.empty())
            result.firstDifference = Describe(whole, bounded, i, width);
    }
    return result;
}
