#pragma once

#include <cstdint>
#include <vector>

#include "platform/Handles.h"

namespace platform {

// What a font is made from. height < 0: em size in pixels; > 0: cell height (ascent plus
// descent); 0: a default size. weight 0..1000 (400 regular, 700 bold).
struct FontDescription {
    std::int32_t height = 0;
    std::int32_t weight = 400;
    bool italic = false;
    char face[32] = {};
};

// Null when no font at all can be found.
FontHandle CreateFont(const FontDescription& description);
// Null is ignored.
void DeleteFont(FontHandle font);
// The description the font was made from; false for null.
bool DescribeFont(FontHandle font, FontDescription& out);

// A one-bit picture of a text: rows bottom-up, each padded to whole 32-bit words, the
// leftmost pixel of each byte in its high bit; 1 = ink.
struct TextBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> bits;

    std::int32_t RowBytes() const { return ((width + 31) & ~31) / 8; }
    bool Ink(std::int32_t x, std::int32_t rowFromBottom) const
    {
        return (bits[static_cast<std::size_t>(rowFromBottom * RowBytes() + x / 8)] >> (7 - x % 8)) & 1;
    }
};

// The pixel size of a UTF-8 text in the font: the sum of its advances by the font's cell
// height. False (outputs untouched) for a null font or text.
bool MeasureText(FontHandle font, const char* text, std::int32_t* width, std::int32_t* height);
// Draws the text into out, sized exactly as MeasureText gives it. False for a null font or text.
bool RasteriseText(FontHandle font, const char* text, TextBitmap& out);

}  // namespace platform
