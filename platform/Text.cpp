/*
 * Turns font descriptions into faces found by fontconfig, and UTF-8 text into one-bit pictures
 * rendered by FreeType. CreateFont looks the description up in a process-wide table, matches a
 * face and fixes its scale on first use, and hands out a small handle to the shared data.
 * Measuring and drawing both run through LayOut, which takes each glyph from the cache, rendering
 * it or bringing in a fallback face when it is new. CreateFont and LayOut take the one lock; the
 * helpers that touch faces or glyphs expect it to be held.
 */
#include "platform/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// One loaded font file, shared by every font that uses it; sized before each glyph load.
struct FaceFile {
    // Stays null when the file could not be opened, so the failure is remembered and not tried
    // again.
    FT_Face face = nullptr;
};

struct Glyph {
    bool found = false;
    std::int32_t advance = 0;
    std::int32_t left = 0;
    // Pixels from the baseline up to the bitmap's first row.
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::int32_t pitch = 0;
    std::vector<std::uint8_t> bits;  // rows top-down, leftmost pixel in the high bit
};

// What fonts of one description share: the faces, the scale and the rendered glyphs. Kept for
// the life of the process, so that fonts made every frame cost a lookup.
struct FontData {
    platform::FontDescription description;
    // Set by SetScale from the first face and used for fallback faces too, so the glyphs of a text
    // share one em size.
    double pixelsPerEm = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::vector<FT_Face> faces;  // the matched face first, then fallbacks as texts need them
    std::unordered_map<std::uint32_t, Glyph> glyphs;
};

// The text layer's shared state: the FreeType library and the font files, behind one lock.
struct TextLibrary {
    std::mutex lock;
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    std::map<std::string, FaceFile> files;  // by path and face index
    std::map<std::string, std::unique_ptr<FontData>> fonts;  // by description
};

// Made on first use and never freed, so faces and glyphs stay valid until the process ends. When
// either library fails to start, MatchFace finds nothing and CreateFont gives null.
TextLibrary& Library()
{
    static TextLibrary* shared = [] {
        auto* created = new TextLibrary;
        if (FT_Init_FreeType(&created->library) != 0)
            created->library = nullptr;
        created->fontconfigReady = FcInit() == FcTrue;
        return created;
    }();
    return *shared;
}

// Faces that other names stand for on this system (metric-compatible replacements).
const char* LocalFamily(const char* face)
{
    if (std::strcmp(face, "Times New Roman") == 0)
        return "Liberation Serif";
    if (std::strcmp(face, "Arial") == 0)
        return "Liberation Sans";
    if (std::strcmp(face, "Courier New") == 0)
        return "Liberation Mono";
    return face;
}

FcPattern* PatternFor(const platform::FontDescription& description)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    // The name may fill all its bytes without a terminator; the extra zero byte ends the copy.
    char face[sizeof description.face + 1] = {};
    std::memcpy(face, description.face, sizeof description.face);
    if (face[0] != '\0')
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(LocalFamily(face)));
    const int weight = description.weight > 0 ? description.weight : 400;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, description.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

FT_Face OpenFace(TextLibrary& lib, FcPattern* matched)
{
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(matched, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(matched, FC_INDEX, 0, &index);
    // One file can hold several faces, so the index is part of the key: the face at index 1 ends
    // in #1.
    const std::string key = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
    auto known = lib.files.find(key);
    if (known != lib.files.end())
        return known->second.face;
    FT_Face face = nullptr;
    if (FT_New_Face(lib.library, reinterpret_cast<const char*>(file), index, &face) != 0)
        face = nullptr;
    lib.files[key].face = face;
    return face;
}

// The best face for the pattern, optionally one that holds the character.
FT_Face MatchFace(TextLibrary& lib, const platform::FontDescription& description, FcChar32 needed)
{
    if (!lib.library || !lib.fontconfigReady)
        return nullptr;
    FcPattern* pattern = PatternFor(description);
    if (!pattern)
        return nullptr;
    // Zero means that no particular character is needed, as for a font's first face. The pattern
    // keeps its own reference to the set, so ours is released at once.
    if (needed != 0) {
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, needed);
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcCharSetDestroy(set);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // This gives the nearest font, which may still lack the character; GlyphFor checks the glyph
    // index for that reason.
    FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
    FT_Face face = matched ? OpenFace(lib, matched) : nullptr;
    if (matched)
        FcPatternDestroy(matched);
    FcPatternDestroy(pattern);
    return face;
}

// Decodes one character and moves p past it; p must not be at the terminator. The bytes E2 82 AC
// give 2, then 0x82, then 0x20AC. A broken sequence gives its lead byte and moves p by one, so C3
// 41 reads as 0xC3 followed by A.
std::uint32_t NextCodePoint(const unsigned char*& p)
{
    const unsigned char lead = *p++;
    int extra = 0;
    std::uint32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        code = lead & 0x1F;
    } else {
        return lead;  // ASCII, or a stray byte taken as it stands
    }
    const unsigned char* start = p;
    for (int i = 0; i < extra; ++i) {
        // The terminator is not a continuation byte either, so a text cut short in mid-character
        // is not read past its end.
        if ((p[i] & 0xC0) != 0x80) {
            p = start;
            return lead;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return code;
}

}  // namespace

struct PlatformFont {
    FontData* data = nullptr;
};

namespace {

constexpr int DefaultEmPixels = 16;

// Fixes the em size and the cell. With 2000 units per em, ascender 1800 and descender 400, a
// height of 20 gives an em of 20 · 2000 / 2200 = 18.18 pixels, ascent 16 and descent 4; a height
// of -20 gives an em of 20, ascent 18 and descent 4.
void SetScale(FontData& font, FT_Face face)
{
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    double ascender = face->ascender;
    double descender = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    const std::int32_t height = font.description.height;
    if (height < 0)
        font.pixelsPerEm = -static_cast<double>(height);
    else if (height > 0 && ascender + descender > 0)
        font.pixelsPerEm = height * unitsPerEm / (ascender + descender);
    else
        font.pixelsPerEm = DefaultEmPixels;
    font.ascent = static_cast<std::int32_t>(std::lround(ascender * font.pixelsPerEm / unitsPerEm));
    font.descent = static_cast<std::int32_t>(std::lround(descender * font.pixelsPerEm / unitsPerEm));
    // Rounding both parts can overshoot: with equal parts and a height of 15, 7.5 and 7.5 both
    // round to 8. Taking the rest keeps the sum at 15.
    if (height > 0)
        font.descent = height - font.ascent;
}

bool LoadGlyph(FontData& font, FT_Face face, FT_UInt index, Glyph& out)
{
    // FreeType takes sizes in 64ths of a point, and at 72 dots per inch a point is a pixel: 18.18
    // pixels become 1164. Another font may have left the shared face at its own size.
    const auto size = static_cast<FT_F26Dot6>(std::lround(font.pixelsPerEm * 64.0));
    if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0)
        return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0)
        return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    out.found = true;
    // Rounds 64ths to whole pixels: 600 becomes 9 and 608 becomes 10.
    out.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<std::int32_t>(slot->bitmap.width);
    out.rows = static_cast<std::int32_t>(slot->bitmap.rows);
    out.pitch = slot->bitmap.pitch < 0 ? -slot->bitmap.pitch : slot->bitmap.pitch;
    // The slot is reused by the face's next load, so the rows are copied out.
    out.bits.assign(slot->bitmap.buffer,
                    slot->bitmap.buffer + static_cast<std::size_t>(out.pitch) * static_cast<std::size_t>(out.rows));
    return true;
}

// The glyph of the code point from the first face that has it, asking fontconfig for a face
// that holds it when none of the font's faces does; the primary face's missing glyph otherwise.
const Glyph& GlyphFor(TextLibrary& lib, FontData& font, std::uint32_t code)
{
    auto cached = font.glyphs.find(code);
    if (cached != font.glyphs.end())
        return cached->second;
    // The entry is made before a face is tried, and references into the map survive later
    // insertions, so the glyph can be filled in place and returned.
    Glyph& glyph = font.glyphs[code];
    for (FT_Face face : font.faces) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index != 0 && LoadGlyph(font, face, index, glyph))
            return glyph;
    }
    if (FT_Face fallback = MatchFace(lib, font.description, code)) {
        const FT_UInt index = FT_Get_Char_Index(fallback, code);
        if (index != 0 && LoadGlyph(font, fallback, index, glyph)) {
            font.faces.push_back(fallback);
            return glyph;
        }
    }
    if (!font.faces.empty())
        LoadGlyph(font, font.faces.front(), 0, glyph);
    return glyph;
}

// Measures the text and, when out is given, draws it: one routine, so the sizes agree.
bool LayOut(PlatformFont* handle, const char* text, std::int32_t& width, std::int32_t& height,
            platform::TextBitmap* out)
{
    if (!handle || !handle->data || !text)
        return false;
    FontData* font = handle->data;
    TextLibrary& lib = Library();
    std::lock_guard<std::mutex> hold(lib.lock);
    width = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;)
        width += GlyphFor(lib, *font, NextCodePoint(p)).advance;
    height = font->ascent + font->descent;
    if (!out)
        return true;
    out->width = width;
    out->height = height;
    const std::int32_t rowBytes = out->RowBytes();
    out->bits.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height > 0 ? height : 0), 0);
    std::int32_t pen = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        const Glyph& glyph = GlyphFor(lib, *font, NextCodePoint(p));
        for (std::int32_t row = 0; row < glyph.rows; ++row) {
            // With ascent 16 and a glyph top of 12 the first row lands at y 4; in a cell of 20
            // that is row 15 from the bottom.
            const std::int32_t y = font->ascent - glyph.top + row;  // from the top
            if (y < 0 || y >= height)
                continue;
            const std::int32_t bottomRow = height - 1 - y;
            for (std::int32_t col = 0; col < glyph.width; ++col) {
                const std::int32_t x = pen + glyph.left + col;
                if (x < 0 || x >= width)
                    continue;
                const std::uint8_t byte = glyph.bits[static_cast<std::size_t>(row * glyph.pitch + col / 8)];
                // For x 10 this sets bit 0x20 of byte 1; combining with or keeps the ink of a
                // neighbour that overlaps.
                if ((byte >> (7 - col % 8)) & 1)
                    out->bits[static_cast<std::size_t>(bottomRow * rowBytes + x / 8)] |=
                        static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
        pen += glyph.advance;
    }
    return true;
}

}  // namespace

namespace platform {

FontHandle CreateFont(const FontDescription& description)
{
    TextLibrary& lib = Library();
    std::lock_guard<std::mutex> hold(lib.lock);
    // The name is cut at its first zero or at the array's end, so stray bytes after the terminator
    // do not make a different key.
    const std::string key = std::to_string(description.height) + "|" + std::to_string(description.weight) + "|" +
                            (description.italic ? "i" : "r") + "|" +
                            std::string(description.face, strnlen(description.face, sizeof description.face));
    std::unique_ptr<FontData>& data = lib.fonts[key];
    if (!data) {
        FT_Face face = MatchFace(lib, description, 0);
        // The lookup has already made an empty entry; it is removed so that a later call tries
        // again.
        if (!face) {
            lib.fonts.erase(key);
            return nullptr;
        }
        data = std::make_unique<FontData>();
        data->description = description;
        data->faces.push_back(face);
        SetScale(*data, face);
    }
    return new PlatformFont{data.get()};
}

void DeleteFont(FontHandle font)
{
    delete font;
}

bool DescribeFont(FontHandle font, FontDescription& out)
{
    if (!font)
        return false;
    out = font->data->description;
    return true;
}

bool MeasureText(FontHandle font, const char* text, std::int32_t* width, std::int32_t* height)
{
    // Measured into locals so that the caller's values change only on success; either pointer may
    // be null.
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!LayOut(font, text, w, h, nullptr))
        return false;
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

bool RasteriseText(FontHandle font, const char* text, TextBitmap& out)
{
    std::int32_t w = 0;
    std::int32_t h = 0;
    return LayOut(font, text, w, h, &out);
}

}  // namespace platform
