/*
 * Draws overlay texts and images through the renderer and compares the captured frame with an
 * expectation built in the test. For text, the same font is rasterised again and the frame is
 * checked pixel by pixel against that bitmap. Fades are driven by the scripted clock: a frame
 * draws with the progress reached so far and then takes in the time passed, so the tests render
 * twice after moving the clock. Positions count from the bottom left.
 */
#include <GL/gl.h>

#include <cstring>

#include "platform/Text.h"
#include "render/ModelToolkit.h"
#include "render/OverlayList.h"
#include "tests/render/RendererFixture.h"

namespace {

constexpr Rgba Red = {255, 0, 0, 255};
constexpr Rgba Black = {0, 0, 0, 255};
const float BlackRgb[3] = {0, 0, 0};

platform::FontDescription Times(std::int32_t height, std::int32_t weight)
{
    platform::FontDescription d;
    d.height = height;
    d.weight = weight;
    std::strcpy(d.face, "Times New Roman");
    return d;
}

// Blend wants its source colour from 0 to 1, so the 0 to 255 channels are scaled down first. The
// alpha inside src plays no part.
Rgba Over(const Rgba& dst, const Rgba& src, float alpha)
{
    const float rgb[3] = {src[0] / 255.0f, src[1] / 255.0f, src[2] / 255.0f};
    return Blend(dst, rgb, alpha);
}

// Compares red, green and blue only; alpha is left out.
bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

class OverlayDraw : public RendererFixture {
protected:
    void TearDown() override
    {
        platform::DeleteFont(font);
        RendererFixture::TearDown();
    }

    // Every pixel of the frame: the ink colour where the text's bitmap has ink at (x, y) and
    // the background elsewhere. Answers the pixels that differ.
    int Mismatches(const char* text, int x, int y, const Rgba& ink, const Rgba& background, int tolerance)
    {
        platform::TextBitmap bitmap;
        EXPECT_TRUE(platform::RasteriseText(font, text, bitmap));
        int wrong = 0;
        int inked = 0;
        for (int py = 0; py < TestHeight; ++py) {
            for (int px = 0; px < TestWidth; ++px) {
                const int bx = px - x;
                const int by = py - y;
                // The window pixel is moved into the bitmap's own coordinates: with the text at
                // (5, 6), pixel (5, 6) asks for ink at (0, 0). The range tests come first so that
                // Ink is asked only inside the bitmap.
                const bool isInk = bx >= 0 && by >= 0 && bx < bitmap.width && by < bitmap.height && bitmap.Ink(bx, by);
                // Counted so that a text lying wholly outside the window can't pass by matching a
                // bare background.
                inked += isInk;
                wrong += !Near(capture->Pixel(px, py), isInk ? ink : background, tolerance);
            }
        }
        EXPECT_GT(inked, 0) << "the text must show in the window";
        return wrong;
    }

    FontHandle font = platform::CreateFont(Times(-20, 700));
};

TEST_F(OverlayDraw, TextLandsAtItsBottomLeftPositionBitForBit)
{
    const struct {
        const char* text;
        int x, y;
    } cases[] = {{"Ag", 5, 6}, {"W", 0, 0}, {"Mix", 30, 20}, {"ij", 60, 40}};
    // "ij" at (60, 40) has only 4 columns and 8 rows left before the window's edge, which tests
    // the cut as well. Tolerance 0 demands the exact colours.
    for (const auto& c : cases) {
        OverlayList overlay;
        overlay.AddText(c.text, c.x, c.y, MakeColour(255, 0, 0), font);
        renderer->RenderFrame(nullptr, nullptr, &overlay);
        EXPECT_EQ(Mismatches(c.text, c.x, c.y, Red, DefaultClear, 0), 0) << c.text;
    }
}

TEST_F(OverlayDraw, TheFadeDecidesTheTextsColourAndOpacity)
{
    // 255 * 0.75 is 191.25, stored as 191.
    const Rgba dimmed = {191, 0, 0, 255};  // red at 0.75, opaque
    // The expected colours are for progress 0.25. An overlay fading in gives 243 * 0.75 + 255 *
    // 0.25 = 246 for the red channel of the ink. When both fade out, the text is dimmed to 191 and
    // the black quad then takes a quarter of that, leaving 143.
    const struct {
        const char* name;
        bool out;
        FadeMode mode;
        Rgba ink, background;
    } cases[] = {
        {"no fade", false, FadeMode(-1), Red, DefaultClear},
        {"overlay fading in is a quarter opaque", false, FadeOverlay, Over(DefaultClear, Red, 0.25f), DefaultClear},
        {"overlay fading out is three quarters opaque", true, FadeOverlay, Over(DefaultClear, Red, 0.75f),
         DefaultClear},
        {"both fading out: darker text under a quarter of black", true, FadeBoth, Over(dimmed, Black, 0.25f),
         Over(DefaultClear, Black, 0.25f)},
        {"scene fading out: full text under the quad", true, FadeScene, Over(Red, Black, 0.25f),
         Over(DefaultClear, Black, 0.25f)},
    };
    for (const auto& c : cases) {
        clock.now = 1000;
        // Mode -1 stands for a case that starts no fade.
        if (c.mode >= 0) {
            if (c.out)
                renderer->FadeOut(1000.0f, c.mode, BlackRgb);
            else
                renderer->FadeIn(1000.0f, c.mode, BlackRgb);
        }
        OverlayList overlay;
        overlay.AddText("Ag", 10, 10, MakeColour(255, 0, 0), font);
        clock.now = 1250;
        renderer->RenderFrame(nullptr, nullptr, &overlay);  // progress 0, then 250 ms pass
        renderer->RenderFrame(nullptr, nullptr, &overlay);  // progress 0.25
        EXPECT_EQ(Mismatches("Ag", 10, 10, c.ink, c.background, 2), 0) << c.name;
        // Runs the fade past its end, so the next case starts with none under way. Two frames are
        // needed: the first takes in the time, the second draws the end value.
        clock.now = 5000;
        renderer->RenderFrame(nullptr, nullptr, &overlay);
        renderer->RenderFrame(nullptr, nullptr, &overlay);
        ASSERT_TRUE(renderer->IsFadeDone()) << c.name;
    }
}

TEST_F(OverlayDraw, ItemsDrawInOrderWithTheirOwnFontCopies)
{
    OverlayList overlay;
    FontHandle lent = platform::CreateFont(Times(-20, 700));
    overlay.AddText("M", 8, 8, MakeColour(255, 0, 0), lent);
    overlay.AddText("M", 8, 8, MakeColour(0, 0, 255), lent);
    platform::DeleteFont(lent);  // the items keep their copies
    // A null text adds no item, so the count stays at 2.
    overlay.AddText(nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(overlay.GetCount(), 2u);
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    EXPECT_EQ(Mismatches("M", 8, 8, {0, 0, 255, 255}, DefaultClear, 0), 0) << "the later item on top";

    // With the blue letter gone the red one below it shows, still drawn although the lent font was
    // deleted before the first frame.
    overlay.RemoveLast();
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    EXPECT_EQ(Mismatches("M", 8, 8, Red, DefaultClear, 0), 0);
    overlay.Clear();
    // Removing from an empty list does nothing, and the count stays at 0.
    overlay.RemoveLast();
    EXPECT_EQ(overlay.GetCount(), 0u);

    // An empty text measures 0 wide and draws nothing.
    overlay.AddText("", 3, 3, MakeColour(255, 0, 0), nullptr);
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
}

TEST_F(OverlayDraw, NothingOfTheOverlayShowsInWireframe)
{
    OverlayList overlay;
    overlay.AddText("Ag", 10, 10, MakeColour(255, 0, 0), font);
    renderer->SetTexturing(0);
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    // Wireframe clears to black, so a single text pixel of another colour would fail this.
    EXPECT_TRUE(capture->AllPixelsNear(Black, 0));
}

TEST_F(OverlayDraw, ImagesDrawTheirPixelsAndTakeTheOverlayFadeIntoTheirAlpha)
{
    OverlayList overlay;
    auto* image = new OverlayItem;
    image->kind = OverlayImage;
    image->x = 20;
    image->y = 10;
    image->width = 4;
    image->height = 3;
    image->pixels = new std::uint8_t[4 * 3 * 4];
    for (int i = 0; i < 12; ++i) {
        const std::uint8_t texel[4] = {0, 200, 0, 255};
        std::memcpy(image->pixels + i * 4, texel, 4);
    }
    // The test keeps using image after handing it over and never deletes it: the list holds this
    // very item, and the later checks read its pixels.
    overlay.AddItem(image);
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    // The image covers x 20 to 23 and y 10 to 12. Two opposite corners must be green, and the
    // pixels just past the right and top edges must be background.
    EXPECT_EQ(capture->Pixel(20, 10), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(capture->Pixel(23, 12), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(capture->Pixel(24, 12), DefaultClear);
    EXPECT_EQ(capture->Pixel(20, 13), DefaultClear);

    clock.now = 1000;
    renderer->FadeIn(1000.0f, FadeOverlay, nullptr);
    clock.now = 1250;
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    renderer->RenderFrame(nullptr, nullptr, &overlay);
    // At progress 0.25 the alpha is 255 * 0.25 = 63.75, cut to 63. The frame before drew at
    // progress 0, so the alpha must be set afresh from the fade; scaling the stored value would
    // leave it at 0. The second check reads byte 47, the alpha of the last texel.
    EXPECT_EQ(image->pixels[3], 63);
    EXPECT_EQ(image->pixels[12 * 4 - 1], 63);
    EXPECT_TRUE(Near(capture->Pixel(21, 11), Over(DefaultClear, {0, 200, 0, 255}, 63 / 255.0f), 1));
}

TEST(OverlayText, TheDefaultFontIsThirtySixPixelBoldTimesAndTheMeasurerAgreesWithTheRasteriser)
{
    OverlayList overlay;
    FontHandle expected = platform::CreateFont(Times(-36, 800));
    ModelToolkit toolkit;
    TextMeasurer& measurer = toolkit;
    std::int32_t w = 0, h = 0, ew = 0, eh = 0;
    measurer.MeasureText("GAME OVER", overlay.GetDefaultFont(), &w, &h);
    measurer.MeasureText("GAME OVER", expected, &ew, &eh);
    EXPECT_EQ(w, ew);
    EXPECT_EQ(h, eh);
    // Rules out that both measurements agree only because both are tiny or zero.
    EXPECT_GT(w, 150);
    platform::TextBitmap bitmap;
    platform::RasteriseText(overlay.GetDefaultFont(), "GAME OVER", bitmap);
    EXPECT_EQ(bitmap.width, w);
    EXPECT_EQ(bitmap.height, h);

    // A null text or a null font must leave the outputs alone, which -3, no possible size, makes
    // visible.
    std::int32_t untouched = -3;
    measurer.MeasureText(nullptr, expected, &untouched, &untouched);
    measurer.MeasureText("x", nullptr, &untouched, &untouched);
    EXPECT_EQ(untouched, -3);
    measurer.MeasureText("x", expected, nullptr, &h);  // one output is enough
    EXPECT_EQ(h, eh);
    platform::DeleteFont(expected);
}

}  // namespace
