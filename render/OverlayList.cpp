/*
 * Keeps an ordered list of heap-allocated items that belong to the list from the moment they are
 * appended until RemoveLast, Clear or the destructor deletes them. Text items carry their own
 * copies of the string and font, so the caller may free its originals and the default font is
 * never shared with an item.
 */
#include "render/OverlayList.h"

#include <cstring>
#include <memory>
#include <new>

#include "app/exceptions/KeshException.h"
#include "platform/Text.h"

namespace {

constexpr std::int32_t DefaultFontHeight = -36;
constexpr std::int32_t DefaultFontWeight = 800;
constexpr char DefaultFontFace[] = "Times New Roman";

FontHandle CopyFont(FontHandle font)
{
    platform::FontDescription description;
    return platform::DescribeFont(font, description) ? platform::CreateFont(description) : nullptr;
}

}  // namespace

OverlayItem::~OverlayItem()
{
    platform::DeleteFont(font);
    delete[] text;
    delete[] pixels;
}

OverlayList::OverlayList()
{
    platform::FontDescription description;
    description.height = DefaultFontHeight;
    description.weight = DefaultFontWeight;
    // Copies 16 bytes, the 15 characters of the name and its terminator.
    std::memcpy(description.face, DefaultFontFace, sizeof DefaultFontFace);
    defaultFont = platform::CreateFont(description);
}

OverlayList::~OverlayList()
{
    Clear();
    platform::DeleteFont(defaultFont);
}

void OverlayList::AddText(const char* text, std::int32_t x, std::int32_t y, ColourRef colour, FontHandle font)
{
    if (!text)
        return;
    auto item = std::make_unique<OverlayItem>();
    const std::size_t length = std::strlen(text);
    item->text = new (std::nothrow) char[length + 1];
    if (!item->text)
        throw MemoryAllocateException();
    std::memcpy(item->text, text, length + 1);
    item->kind = OverlayText;
    item->x = x;
    item->y = y;
    item->colour = colour;
    item->font = CopyFont(font ? font : defaultFont);
    // The list stores a raw pointer, so the unique_ptr lets go only after push_back has succeeded;
    // a throw before that still frees the item.
    items.push_back(item.get());
    item.release();
}

void OverlayList::AddItem(OverlayItem* item)
{
    // The item must come from new, since the list later deletes it.
    if (item)
        items.push_back(item);
}

void OverlayList::RemoveLast()
{
    if (items.empty())
        return;
    delete items.back();
    items.pop_back();
}

void OverlayList::Clear()
{
    for (OverlayItem* item : items)
        delete item;
    items.clear();
}
