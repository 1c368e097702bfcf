#include "render/OpenGLRenderer.h"

// The overlay's items are not drawn yet; the overlay still takes its share of the fade, whose
// read here can end a fade in the frame that draws an overlay.
void OpenGLRenderer::DrawOverlay(OverlayList*)
{
    ReadOverlayFade();
}
