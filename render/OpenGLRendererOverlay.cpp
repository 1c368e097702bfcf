/*
 * Draws the overlay's items in list order, so later ones cover earlier ones. Each is placed at its
 * window position plus the list's origin, then drawn as a one-bit text picture or as raw RGBA
 * pixels. All share one fade reading, taken before the first item.
 */
#include <GL/gl.h>

#include "render/OpenGLRenderer.h"
#include "render/OverlayList.h"

void OpenGLRenderer::DrawOverlay(OverlayList* overlay)
{
    const OverlayFade fade = ReadOverlayFade();
    if (!overlay)
        return;
    // Raster drawing is textured too while texturing is on, which would replace the text's colour.
    glDisable(GL_TEXTURE_2D);
    for (OverlayItem* item : *overlay) {
        const std::int32_t x = overlay->GetOriginX() + item->x;
        const std::int32_t y = overlay->GetOriginY() + item->y;
        if (item->kind == OverlayText)
            DrawTextItem(*item, fade, x, y);
        else if (item->kind == OverlayImage)
            DrawImageItem(*item, fade, x, y);
    }
    glEnable(GL_TEXTURE_2D);
}

// The modelview matrix moves the origin to the window position on the near plane.
void OpenGLRenderer::PlaceAtWindow(std::int32_t x, std::int32_t y)
{
    // Starting from identity makes each placement independent of the item before.
    glLoadIdentity();
    float eye[3];
    WindowToEye(x, y, 0, eye);
    glTranslatef(eye[0], eye[1], eye[2]);
}

void OpenGLRenderer::DrawTextItem(const OverlayItem& item, const OverlayFade& fade, std::int32_t x, std::int32_t y)
{
    if (!item.text)
        return;
    // Red is in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
    const float r = static_cast<float>(item.colour & 255) / 255.0f;
    const float g = static_cast<float>((item.colour >> 8) & 255) / 255.0f;
    const float b = static_cast<float>((item.colour >> 16) & 255) / 255.0f;
    if (!platform::RasteriseText(item.font, item.text, textBitmap) || textBitmap.width <= 0 ||
        textBitmap.height <= 0)
        return;
    PlaceAtWindow(x, y);
    if (fade.applies && fade.mode == FadeOverlay)
        glColor4f(r, g, b, fade.alpha);
    else if (fade.applies && fade.mode == FadeBoth)
        glColor4f(r * fade.alpha, g * fade.alpha, b * fade.alpha, 1.0f);
    else
        glColor4f(r, g, b, 1.0f);
    // Text rows are packed to whole bytes, not to OpenGL's default of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The raster position captures the current colour, so glColor must come before it.
    glRasterPos2i(0, 0);
    // The width counts the padding bits of each row, so that OpenGL steps through the rows as they
    // are stored.
    glBitmap(textBitmap.RowBytes() * 8, textBitmap.height, 0.0f, 0.0f, 0.0f, 0.0f, textBitmap.bits.data());
}

void OpenGLRenderer::DrawImageItem(OverlayItem& item, const OverlayFade& fade, std::int32_t x, std::int32_t y)
{
    if (!item.pixels || item.width <= 0 || item.height <= 0)
        return;
    PlaceAtWindow(x, y);
    if (fade.applies && fade.mode == FadeOverlay) {
        // The fade replaces the alpha byte of every pixel in the item's own buffer; 0.5 becomes
        // 127, as the cast drops the fraction.
        const auto alpha = static_cast<std::uint8_t>(static_cast<int>(fade.alpha * 255.0f));
        const std::size_t count = static_cast<std::size_t>(item.width) * static_cast<std::size_t>(item.height);
        for (std::size_t i = 0; i < count; ++i)
            item.pixels[i * 4 + 3] = alpha;
    }
    glRasterPos2i(0, 0);
    glDrawPixels(item.width, item.height, GL_RGBA, GL_UNSIGNED_BYTE, item.pixels);
}
