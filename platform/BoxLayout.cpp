/*
 * Works out the size of a message box, its wrapped lines and the places of its buttons, without
 * drawing anything. LayOutBox makes the font, LayOut measures with it, and the font is deleted
 * again. The text is wrapped to a width, cut to the lines the screen has room for, and the box is
 * then sized around the text and a centred row of buttons.
 */
#include "platform/BoxLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr int Margin = 18;
constexpr int LineGap = 3;
constexpr int WrapWidth = 420;
constexpr int ButtonWidth = 84;
constexpr int ButtonHeight = 28;
constexpr int ButtonGap = 12;

int TextWidth(FontHandle font, const std::string& text)
{
    std::int32_t width = 0;
    MeasureText(font, text.c_str(), &width, nullptr);
    return width;
}

int LineHeight(FontHandle font)
{
    std::int32_t height = 0;
    MeasureText(font, "Yes", nullptr, &height);
    // One fixed text gives every line the same height, empty ones too. The gap keeps the result
    // above 0 if nothing was measured, and LayOut divides by it.
    return height + LineGap;
}

// The length of the UTF-8 character that starts at text[at].
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    // Bytes of the form 10xxxxxx continue a character, so C3 A9 counts as 2. The result is at
    // least 1 even for malformed text, which keeps the caller moving.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

void DropLastCharacter(std::string& text)
{
    // Removes the continuation bytes and then the lead byte, so no half character is left behind.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

// Greedy word wrap to a width; a word wider than the width is broken between characters.
// Stops once it has more lines than asked for.
class Wrapper {
public:
    Wrapper(FontHandle font, int width, std::size_t maxLines) : font(font), width(width), maxLines(maxLines) {}

    std::vector<std::string> Wrap(const std::string& all)
    {
        std::size_t start = 0;
        for (;;) {
            // Without a further newline the paragraph runs to the end. Empty text still gives one
            // empty line, and so does a newline at the very end.
            const std::size_t end = std::min(all.find('\n', start), all.size());
            WrapParagraph(all.substr(start, end - start));
            if (end >= all.size() || Full())
                return lines;
            start = end + 1;
        }
    }

private:
    // True only with more lines than allowed, so LayOut can tell text that was cut from text that
    // just fits.
    bool Full() const { return lines.size() > maxLines; }

    void WrapParagraph(const std::string& paragraph)
    {
        line.clear();
        std::size_t at = 0;
        // The <= lets an empty paragraph, or the end after a trailing space, pass through once as
        // an empty word. Two spaces in a row also make an empty word, which keeps both of them
        // within a line.
        while (at <= paragraph.size() && !Full()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            AddWord(paragraph.substr(at, space - at));
            at = space + 1;
        }
        lines.push_back(line);
    }

    void AddWord(const std::string& word)
    {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (TextWidth(font, candidate) <= width) {
            line = candidate;
            return;
        }
        if (!line.empty())
            lines.push_back(line);
        line = word;
        if (TextWidth(font, word) <= width)
            return;
        line.clear();
        // The word alone, broken into pieces each as wide as a line allows (one character at least).
        for (std::size_t at = 0; at < word.size() && !Full();) {
            const std::size_t length = CharacterLength(word, at);
            const std::string longer = line + word.substr(at, length);
            // An empty line takes a character even when that is too wide; otherwise the loop would
            // never get past it.
            if (!line.empty() && TextWidth(font, longer) > width) {
                lines.push_back(line);
                line.clear();
                // Tries the same character again on the new line. What is left at the end stays in
                // line, where the next word can join it.
                continue;
            }
            line = longer;
            at += length;
        }
    }

    FontHandle font;
    int width;
    std::size_t maxLines;
    std::vector<std::string> lines;
    std::string line;
};

// The last line that fits, with "..." to show that the text goes on.
std::string CutOff(FontHandle font, std::string line, int width)
{
    // May use up the whole line, leaving just the dots, even where those are wider than width.
    while (!line.empty() && TextWidth(font, line + "...") > width)
        DropLastCharacter(line);
    return line + "...";
}

}  // namespace

FontHandle CreateBoxFont()
{
    FontDescription description;
    description.height = -15;
    description.weight = 400;
    std::strcpy(description.face, "Arial");
    return CreateFont(description);
}

BoxLayout LayOut(FontHandle font, const char* text, BoxButtons kind, int screenWidth, int screenHeight)
{
    // On a screen 320 wide this is 320 - 36 = 284, and never less than 1.
    const int wrapWidth = std::max(1, std::min(WrapWidth, screenWidth - 2 * Margin));
    const int lineHeight = LineHeight(font);
    // The height of all but the text: three margins and the buttons, 82 in all. A screen 480 high
    // with lines of 18 has room for (480 - 82) / 18 = 22 lines; at least one is kept even if it
    // does not fit.
    const int frame = Margin + Margin + ButtonHeight + Margin;
    const auto maxLines = static_cast<std::size_t>(std::max(1, (screenHeight - frame) / lineHeight));

    BoxLayout layout;
    layout.lines = Wrapper(font, wrapWidth, maxLines).Wrap(text ? text : "");
    // The wrapper may return several lines too many. The last one kept gets the dots even if it
    // was complete itself.
    if (layout.lines.size() > maxLines) {
        layout.lines.resize(maxLines);
        layout.lines.back() = CutOff(font, layout.lines.back(), wrapWidth);
    }
    int textWidth = 0;
    for (const std::string& line : layout.lines)
        textWidth = std::max(textWidth, TextWidth(font, line));

    if (kind == BoxButtons::YesNo)
        layout.buttons = {{{}, box::AnswerYes, "Yes"}, {{}, box::AnswerNo, "No"}};
    else
        layout.buttons = {{{}, box::AnswerOk, "OK"}};
    const int count = static_cast<int>(layout.buttons.size());
    const int buttonsWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    // Two buttons take 2 * 84 + 12 = 180, so a short question still gets a box 216 wide.
    layout.width = std::max(textWidth, buttonsWidth) + 2 * Margin;
    layout.height = frame + static_cast<int>(layout.lines.size()) * lineHeight;
    layout.textLeft = Margin;
    layout.textTop = Margin;
    layout.lineHeight = lineHeight;
    const int top = layout.height - Margin - ButtonHeight;
    // Centres the row: in a box 456 wide the two buttons start at 138 and 234.
    int left = (layout.width - buttonsWidth) / 2;
    for (BoxButton& button : layout.buttons) {
        button.rect = {left, top, ButtonWidth, ButtonHeight};
        left += ButtonWidth + ButtonGap;
    }
    return layout;
}

bool LayOutBox(const char* text, BoxButtons buttons, int screenWidth, int screenHeight, BoxLayout& out)
{
    FontHandle font = CreateBoxFont();
    // Without a font, out is left unchanged.
    if (!font)
        return false;
    out = LayOut(font, text, buttons, screenWidth, screenHeight);
    DeleteFont(font);
    return true;
}

}  // namespace platform
