/*
 * Measures and rasterises short texts and checks that both agree on size, and that the bitmap has
 * the expected layout. A font description becomes a handle, which is measured for width and height
 * or drawn into a one-bit bitmap; Ink then answers for single pixels by column and row. Rows count
 * from the bottom, and each takes a multiple of four bytes, so it can be wider than the text.
 * Sizes are mostly checked as ranges or comparisons.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Text.h"

namespace {

platform::FontDescription Describe(std::int32_t height, std::int32_t weight, const char* face, bool italic = false)
{
    platform::FontDescription d;
    d.height = height;
    d.weight = weight;
    d.italic = italic;
    std::strncpy(d.face, face, sizeof d.face - 1);
    return d;
}

// Ties the handle to a scope, so a failed ASSERT that leaves the test early still deletes the
// font.
class Font {
public:
    explicit Font(const platform::FontDescription& d) : handle(platform::CreateFont(d)) {}
    ~Font() { platform::DeleteFont(handle); }
    FontHandle handle;
};

// Counts over the columns from fromX up to but not including toX. The range may go past the
// bitmap's width into the filler of the rows, which is how the filler is checked.
std::int32_t InkCount(const platform::TextBitmap& bitmap, std::int32_t fromX, std::int32_t toX)
{
    std::int32_t count = 0;
    for (std::int32_t row = 0; row < bitmap.height; ++row)
        for (std::int32_t x = fromX; x < toX; ++x)
            count += bitmap.Ink(x, row) ? 1 : 0;
    return count;
}

}  // namespace

TEST(Text, MeasuredSizeIsTheRasterisedSize)
{
    // Covers negative and positive heights, italic, a fallback face and the empty string.
    const struct {
        platform::FontDescription font;
        const char* text;
    } cases[] = {
        {Describe(-36, 800, "Times New Roman"), "GAME OVER"},
        {Describe(-12, 400, "Times New Roman"), "FPS: 67"},
        {Describe(40, 400, "Times New Roman", true), "Wg"},
        {Describe(-24, 700, "Times New Roman"), "\xe7\xac\xac\xe4\xb8\x80\xe5\x85\xb3 A"},  // CJK falls back
        {Describe(-20, 400, "Times New Roman"), ""},
    };
    for (const auto& c : cases) {
        Font font(c.font);
        ASSERT_NE(font.handle, nullptr);
        // Starting at -1 keeps an output that was never written from matching a bitmap's size.
        std::int32_t w = -1, h = -1;
        ASSERT_TRUE(platform::MeasureText(font.handle, c.text, &w, &h));
        platform::TextBitmap bitmap;
        ASSERT_TRUE(platform::RasteriseText(font.handle, c.text, bitmap));
        EXPECT_EQ(bitmap.width, w) << c.text;
        EXPECT_EQ(bitmap.height, h) << c.text;
        EXPECT_EQ(bitmap.bits.size(), static_cast<std::size_t>(bitmap.RowBytes() * h)) << c.text;
        // A text 33 pixels wide needs 5 bytes a row, so the row takes at least 8, and columns 33
        // to 63 are filler.
        EXPECT_EQ(bitmap.RowBytes() % 4, 0) << c.text;
        // The empty text may have no width, and then there is no ink to ask for.
        if (w > 0) {
            EXPECT_GT(InkCount(bitmap, 0, w), 0) << c.text;
        }
        // The filler columns past the text's width hold no ink.
        EXPECT_EQ(InkCount(bitmap, w, bitmap.RowBytes() * 8), 0) << c.text;
    }
}

TEST(Text, HeightsAreEmSizeWhenNegativeAndCellHeightWhenPositive)
{
    Font em(Describe(-36, 800, "Times New Roman"));
    Font cell(Describe(36, 800, "Times New Roman"));
    std::int32_t emW = 0, emH = 0, cellW = 0, cellH = 0;
    ASSERT_TRUE(platform::MeasureText(em.handle, "M", &emW, &emH));
    ASSERT_TRUE(platform::MeasureText(cell.handle, "M", &cellW, &cellH));
    EXPECT_EQ(cellH, 36);
    // The serif face's cell is about 1.15 em.
    EXPECT_GE(emH, 39);
    // An em of 36 gives a cell of about 36 * 1.15 = 41.4, inside 39 to 43. The positive height
    // makes the whole cell 36, so its em is only about 31 and its M narrower.
    EXPECT_LE(emH, 43);
    EXPECT_GT(emW, cellW);
}

TEST(Text, BoldIsWiderAndAGlyphTheFaceLacksStillShows)
{
    Font regular(Describe(-36, 400, "Times New Roman"));
    Font bold(Describe(-36, 800, "Times New Roman"));
    std::int32_t regularW = 0, boldW = 0;
    platform::MeasureText(regular.handle, "GAME OVER", &regularW, nullptr);
    platform::MeasureText(bold.handle, "GAME OVER", &boldW, nullptr);
    EXPECT_GT(boldW, regularW);

    platform::TextBitmap bitmap;
    ASSERT_TRUE(platform::RasteriseText(regular.handle, "\xe4\xb8\xad", bitmap));  // not in the serif face
    EXPECT_GT(bitmap.width, 20);
    // A width alone could come from a blank advance; the ink shows that something was drawn.
    EXPECT_GT(InkCount(bitmap, 0, bitmap.width), 40);
}

TEST(Text, RowsRunBottomUpWithTheLeftmostPixelInTheHighBit)
{
    Font font(Describe(-30, 400, "Times New Roman"));
    platform::TextBitmap underscore;
    platform::TextBitmap overline;
    // "_" inks only below the baseline, in the bottom rows; the bar of "T" near the top.
    ASSERT_TRUE(platform::RasteriseText(font.handle, "_", underscore));
    ASSERT_TRUE(platform::RasteriseText(font.handle, "T", overline));
    // Scans upwards from row 0. The first inked row sets lowest, while highest is overwritten by
    // each later one; one pixel settles a row, hence the break. Both stay -1 when nothing is
    // inked.
    const auto inkedRows = [](const platform::TextBitmap& bitmap, std::int32_t& lowest, std::int32_t& highest) {
        lowest = highest = -1;
        for (std::int32_t row = 0; row < bitmap.height; ++row) {
            for (std::int32_t x = 0; x < bitmap.width; ++x) {
                if (bitmap.Ink(x, row)) {
                    if (lowest < 0)
                        lowest = row;
                    highest = row;
                    break;
                }
            }
        }
    };
    std::int32_t low = 0, high = 0;
    inkedRows(underscore, low, high);
    // Without this check a bitmap with no ink would pass the next one, as -1 is below any third of
    // the height.
    ASSERT_GE(low, 0);
    EXPECT_LT(high, underscore.height / 3);
    inkedRows(overline, low, high);
    EXPECT_GT(high, overline.height / 2);
    // The bar of "T" starts at the left edge: the first byte of its top row has high bits set.
    const std::uint8_t first = overline.bits[static_cast<std::size_t>(high * overline.RowBytes())];
    // 0xE0 covers the three leftmost pixels, which allows for a small side bearing; 0x01 is the
    // eighth pixel.
    EXPECT_NE(first & 0xE0, 0);
    EXPECT_EQ(first & 0x01, 0x01) << "the bar runs on past the first byte";
}

TEST(Text, NullFontOrTextLeavesTheOutputs)
{
    Font font(Describe(-36, 800, "Times New Roman"));
    // Arbitrary values that show whether a refused call wrote to its outputs.
    std::int32_t w = 7, h = 9;
    EXPECT_FALSE(platform::MeasureText(nullptr, "x", &w, &h));
    EXPECT_FALSE(platform::MeasureText(font.handle, nullptr, &w, &h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
}
