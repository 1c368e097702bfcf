#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TexturedRenderer;

// One frame drawn twice by the renderer, its shadows first over the whole window and then
// bounded, each read back (colour and stencil) as its swap presents it; and once without shadows
// to tell the shadowed pixels.
struct ShadowComparison {
    int width = 0, height = 0;
    int differentColours = 0;  // pixels whose colour differs between the two
    int differentStencils = 0; // pixels whose stencil value differs
    int shadowed = 0;          // pixels the unbounded frame's shadows darkened
    bool bounded = false;      // the second frame's shadows kept to rectangles
    int boxes = 0;             // how many
    std::string firstDifference;  // "x,y: colour a != b" of the first differing pixel

    bool Same() const { return differentColours == 0 && differentStencils == 0; }
};

// `draw` draws and presents the frame through the renderer, its casters casting or not.
ShadowComparison CompareShadowBounding(TexturedRenderer& renderer, int width, int height,
                                       const std::function<void(bool casting)>& draw);
