#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/ShadowVolumes.h"
#include "render/ViewProjection.h"
#include "render/WorldBox.h"

// Where the stencil counts of a frame's shadow volumes can end other than zero, as a few
// disjoint window rectangles (x, y, width, height; origin bottom left). With the eye outside
// every volume and no volume cut by the near or far plane, a pixel's count is the number of
// volumes around the point the frame drew there. A caster's volume is its lit faces, its sides
// and its triangles of the joint fan; the fan's points are the extruded ones, 100000 from the
// light, so the fan and what it adds to each volume lie far beyond what the frame draws. A
// caster's count can then end non-zero only at pixels showing its lit faces, or its sides inside
// the box of what the frame drew (grown for depth rounding), or a corner of that box inside the
// cone from the light that holds the caster's volume.
class ShadowBounds {
public:
    using Rectangle = std::array<std::int32_t, 4>;

    // False when no bound holds and the volumes are to be drawn over the whole window: a
    // projection other than a perspective, the eye inside or near a caster's cone, a volume
    // reaching half way to the far plane, a caster whose mesh leaves its volume open, or the
    // extruded points too near what the frame draws or the eye.
    bool Compute(const ShadowVolumes& volumes, const WorldBox& drawn, const ShadowView& view);
    // Disjoint; none when the volumes change no pixel.
    const std::vector<Rectangle>& Boxes() const { return boxes; }

    // How far past a pixel's centre a drawn edge may fall from where the geometry puts it.
    static constexpr double PixelSlack = 0.125;

private:
    // A cone from the light holding a caster's lit faces, sides and extruded points.
    struct Cone {
        WorldPoint axis;
        double cosine;
    };
    bool CasterCone(const ShadowVolumes& volumes, const ShadowVolumes::Caster& caster, Cone& cone) const;
    bool ExtrudedPointsClear(const ShadowVolumes& volumes, const ViewProjection& projection,
                             const std::vector<Cone>& cones, bool nothingDrawn, double eyeReach) const;
    WindowExtent CasterExtent(const ShadowVolumes& volumes, const ShadowVolumes::Caster& caster, const Cone& cone,
                              const ViewProjection& projection) const;
    void FindBoxCorners(const ViewProjection& projection);
    void MergeRectangles(const std::int32_t* viewport);

    WorldPoint low = {0, 0, 0}, high = {0, 0, 0};  // what the frame drew, grown
    double nearest = 0.0;                          // the depth the polygons are cut at
    std::vector<WorldPoint> boxCorners;            // of the grown box's part beyond that depth
    std::vector<Rectangle> boxes;
};
