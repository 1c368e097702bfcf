#pragma once

#include <cstdint>
#include <list>

#include "platform/Handles.h"

// Red in the low byte, then green, then blue.
using ColourRef = std::uint32_t;

constexpr ColourRef MakeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<ColourRef>(r) | (static_cast<ColourRef>(g) << 8) | (static_cast<ColourRef>(b) << 16);
}

enum OverlayItemKind : std::int32_t {
    OverlayText = 0,
    OverlayImage = 1,
};

// One thing drawn over the scene at a window position (origin bottom left). It owns its
// font copy, its text copy and its pixels.
struct OverlayItem {
    OverlayItem() = default;
    ~OverlayItem();
    OverlayItem(const OverlayItem&) = delete;
    OverlayItem& operator=(const OverlayItem&) = delete;

    OverlayItemKind kind = OverlayText;
    std::int32_t x = 0;
    std::int32_t y = 0;
    ColourRef colour = 0;
    FontHandle font = nullptr;
    char* text = nullptr;
    std::uint8_t* pixels = nullptr;  // image items: width * height * 4 RGBA bytes (new[])
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The texts (and images) of a frame's overlay, drawn in the order added.
class OverlayList {
public:
    using Iterator = std::list<OverlayItem*>::const_iterator;

    // The default font: 36-pixel bold "Times New Roman".
    OverlayList();
    ~OverlayList();
    OverlayList(const OverlayList&) = delete;
    OverlayList& operator=(const OverlayList&) = delete;

    FontHandle GetDefaultFont() const { return defaultFont; }
    // Appends a text item with copies of the text and the font (null: the default font).
    // A null text adds nothing.
    void AddText(const char* text, std::int32_t x, std::int32_t y, ColourRef colour, FontHandle font);
    // Takes an item the caller made (an image, say).
    void AddItem(OverlayItem* item);
    void RemoveLast();
    void Clear();

    std::size_t GetCount() const { return items.size(); }
    Iterator begin() const { return items.begin(); }
    Iterator end() const { return items.end(); }
    std::int32_t GetOriginX() const { return originX; }
    std::int32_t GetOriginY() const { return originY; }

private:
    std::list<OverlayItem*> items;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    FontHandle defaultFont = nullptr;
};
