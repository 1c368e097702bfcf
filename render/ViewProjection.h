#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using WorldPoint = std::array<double, 3>;

// The view shadows are drawn in: the matrices as OpenGL holds them (column major) and the viewport.
struct ShadowView {
    double modelview[16];
    double projection[16];
    std::int32_t viewport[4];
};

// out = a * b for 4 x 4 matrices stored column by column, as OpenGL holds them.
void MultiplyMatrices(const double* a, const double* b, double* out);

// A rectangle in window coordinates, grown point by point.
struct WindowExtent {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;

    void Add(double x, double y);
    void Add(const WindowExtent& other);
    bool IsEmpty() const { return !(x0 <= x1 && y0 <= y1); }
    // The pixels whose centres lie within the rectangle or within `slack` of it, clamped to the
    // viewport: x, y, width, height. False when there is none.
    bool Pixels(const std::int32_t* viewport, double slack, std::int32_t* rect) const;
};

// World points and polygons projected into the window of one perspective view. Polygons are
// cut to the part at or beyond a depth in front of the eye; a world box can cut them first.
class ViewProjection {
public:
    // False (nothing usable) unless the projection is a perspective with 0 < near < far.
    bool Set(const ShadowView& view);

    double Near() const { return nearDistance; }
    double Far() const { return farDistance; }
    const WorldPoint& Eye() const { return eye; }
    // The distance from the eye to the corners of the near plane's visible rectangle.
    double NearCornerDistance() const { return nearCorner; }
    // The eye-space depth of a world point (its clip w).
    double Depth(const WorldPoint& p) const;

    // Grows the extent by the points (x, y, z after each other) and answers true when all lie at
    // depth >= `nearest`; false, with the extent as it was, when one does not.
    bool ExtendPoints(const double* xyz, std::size_t count, double nearest, WindowExtent& extent) const;
    // Grows the extent by the polygon's part at depth >= `nearest`.
    void ExtendPolygon(const WorldPoint* corners, int count, double nearest, WindowExtent& extent) const;
    // The same for the polygon's part inside the box (low, high) first.
    void ExtendPolygonInBox(const WorldPoint* corners, int count, const WorldPoint& low, const WorldPoint& high,
                            double nearest, WindowExtent& extent) const;

    // Most corners a polygon of four can have after cutting by six box planes and a depth plane.
    static constexpr int MaxCorners = 16;

private:
    double clip[16] = {};
    std::int32_t viewport[4] = {};
    WorldPoint eye = {0, 0, 0};
    double nearDistance = 0.0;
    double farDistance = 0.0;
    double nearCorner = 0.0;
};
