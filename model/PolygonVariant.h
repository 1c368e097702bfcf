#pragma once

#include <cstdint>

class Polygon;

// One alternative of a polygon switch.
class PolygonVariant {
public:
    static constexpr std::uint32_t RecordLength = 8;

    explicit PolygonVariant(Polygon* polygon) : polygon(polygon) {}

    Polygon* GetPolygon() const { return polygon; }
    void SetPolygon(Polygon* shown) { polygon = shown; }
    std::int32_t GetSlot() const { return slot; }
    void SetSlot(std::int32_t value) { slot = value; }

    // The slot from a variant record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    Polygon* polygon;
    std::int32_t slot = 0;
};
