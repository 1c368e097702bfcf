/*
 * Takes a variant's slot from bytes 4 to 7 of its record and leaves the polygon as it was set.
 */
#include "model/PolygonVariant.h"

#include "model/LittleEndian.h"

void PolygonVariant::CopyFrom(const std::uint8_t* payload)
{
    slot = ReadI32(payload, 4);
}
