/*
 * Forwards text measurement to the platform; without text or font, nothing is written.
 */
#include "platform/Text.h"
#include "render/TextMeasurer.h"

void GdiTextMeasurer::MeasureText(const char* text, FontHandle font, std::int32_t* width, std::int32_t* height)
{
    if (text && font)
        platform::MeasureText(font, text, width, height);
}
