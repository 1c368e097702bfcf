#pragma once

#include "app/facade/EngineInterface.h"

class Entity;

// Measures texts so that runners can centre them; also a per-entity hook called for every
// scene object each gameplay frame, which does nothing.
class TextMeasurer {
public:
    virtual void UpdateEntity(Entity* entity) { (void)entity; }
    // MeasureText takes the next slot together with the overlay's font handles.
    virtual ~TextMeasurer() = default;
};

// The measurer on the platform's text rasteriser.
class GdiTextMeasurer : public TextMeasurer, public EngineInterface {
public:
    ~GdiTextMeasurer() override = default;
};
