/*
 * Lays out message boxes for a table of texts and screen sizes, once per button set, and checks
 * the geometry against widths measured with the same font. The shown lines are then joined and
 * compared with the input, both stripped of spaces and newlines, because wrapping may drop these
 * at a line's end. The small helpers build the long inputs and do the stripping, and one font
 * serves every case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/BoxLayout.h"
#include "platform/Text.h"

namespace {

// Every third word, starting with the first, is "longer", so word widths vary: Words(4) gives
// "longer word word longer", with no space at either end.
std::string Words(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::string(i % 3 ? "word" : "longer");
    return text;
}

std::string WithoutSpaces(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// However long the text, the box with its buttons fits the screen, no line is wider than the
// box's text area, and what is shown is the text's beginning, cut off with "..." only when the
// rest did not fit.
TEST(BoxLayout, FitsTheScreenWithTheTextsBeginning)
{
    FontHandle font = platform::CreateBoxFont();
    ASSERT_NE(font, nullptr) << "no font for the box";
    const struct {
        const char* name;
        std::string text;
        int screenWidth, screenHeight;
        bool cutOff;
    } cases[] = {
        {"a short question", "Are you sure to quit?", 1024, 768, false},
        {"3,000 words", Words(3000), 1024, 768, true},
        {"a 2,000-character word", std::string(2000, 'w'), 1024, 768, true},
        {"a 2,000-character word on a small screen", std::string(2000, 'w'), 320, 240, true},
        {"a word a little too long for one line", std::string(80, 'w'), 1024, 768, false},
        {"two-byte characters are not split", Repeated("\xC3\xA9", 1000), 345, 480, true},
        {"three-byte characters are not split", Repeated("\xE4\xB8\xAD", 1000), 347, 480, true},
        {"lines of their own", "one\ntwo\n\nthree", 1024, 768, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (platform::BoxButtons buttons : {platform::BoxButtons::Ok, platform::BoxButtons::YesNo}) {
            const platform::BoxLayout layout = platform::LayOut(font, c.text.c_str(), buttons, c.screenWidth,
                                                                c.screenHeight);
            EXPECT_LE(layout.width, c.screenWidth);
            EXPECT_LE(layout.height, c.screenHeight);
            ASSERT_EQ(layout.buttons.size(), buttons == platform::BoxButtons::Ok ? 1u : 2u);
            for (const platform::BoxButton& button : layout.buttons) {
                EXPECT_GE(button.rect.x, 0);
                EXPECT_LE(button.rect.x + button.rect.width, layout.width);
                // Compares with the top of the last line, not its bottom: with three lines, the
                // button must start below textTop + 2 * lineHeight.
                EXPECT_GT(button.rect.y, layout.textTop + static_cast<int>(layout.lines.size() - 1) * layout.lineHeight);
                EXPECT_LE(button.rect.y + button.rect.height, layout.height);
            }
            std::string shown;
            for (const std::string& line : layout.lines) {
                std::int32_t width = 0;
                platform::MeasureText(font, line.c_str(), &width, nullptr);
                // The right margin must be at least textLeft, the same as the left one.
                EXPECT_LE(layout.textLeft + width, layout.width - layout.textLeft) << line;
                // A character cut in two would leave a lead byte at one line's end and its
                // continuation at the next one's start.
                if (!line.empty()) {
                    EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << line;
                    // Only a lead byte at the end fails here. A three-byte character cut after its
                    // second byte passes, but its third byte then fails the check above if it
                    // starts the next line.
                    EXPECT_LT(static_cast<unsigned char>(line.back()), 0xC0) << line;
                }
                shown += line;
            }
            // No input ends in "..." itself, so these dots can only come from cutting. The size
            // test keeps the subtraction from wrapping below zero.
            const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
            EXPECT_EQ(cut, c.cutOff);
            if (cut)
                shown.resize(shown.size() - 3);
            shown = WithoutSpaces(shown);
            const std::string all = WithoutSpaces(c.text);
            EXPECT_EQ(all.compare(0, shown.size(), shown), 0) << "shown: " << shown.substr(0, 80);
            // With the prefix check above, equal sizes mean the whole text was shown; only cases
            // expected to be cut may show less.
            EXPECT_TRUE(shown.size() == all.size() || c.cutOff);
        }
    }
    platform::DeleteFont(font);
}

}  // namespace
