#pragma once

#include <cstdint>

#include "app/facade/EngineInterface.h"
#include "platform/Handles.h"

class Entity;

// Measures texts so that runners can centre them; also a per-entity hook called for every
// scene object each gameplay frame, which does nothing.
class TextMeasurer {
public:
    virtual void UpdateEntity(Entity* entity) { (void)entity; }
    // The text's size in pixels in the font, into the outputs that are not null; nothing is
    // written without a text or a font.
    virtual void MeasureText(const char* text, FontHandle font, std::int32_t* width, std::int32_t* height)
    {
        (void)text, (void)font, (void)width, (void)height;
    }
    virtual ~TextMeasurer() = default;
};

// The measurer on the platform's text rasteriser, which also draws the overlay's texts, so
// measured and drawn sizes agree.
class GdiTextMeasurer : public TextMeasurer, public EngineInterface {
public:
    ~GdiTextMeasurer() override = default;
    void MeasureText(const char* text, FontHandle font, std::int32_t* width, std::int32_t* height) override;
};
