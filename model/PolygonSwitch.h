#pragma once

#include <cstdint>

#include "model/ElementArray.h"

class Polygon;
class PolygonVariant;

// A part of a model that shows one of several polygons, variants indexed by slot.
class PolygonSwitch {
public:
    explicit PolygonSwitch(Polygon* base) : basePolygon(base) {}

    Polygon* GetBasePolygon() const { return basePolygon; }
    void SetBasePolygon(Polygon* base) { basePolygon = base; }
    void AllocVariants(std::int32_t n) { variants.Alloc(n); }
    void SetVariant(std::int32_t slot, PolygonVariant* variant) { variants.Set(slot, variant); }
    std::int32_t GetEntryCount() const { return variants.Count(); }
    PolygonVariant* GetEntry(std::int32_t i) const { return variants.Get(i); }

private:
    Polygon* basePolygon;
    ElementArray<PolygonVariant*> variants{nullptr};
};
