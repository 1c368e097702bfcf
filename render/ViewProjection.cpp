/*
 * Turns world geometry into the window rectangle it can cover. ViewProjection::Set takes over the
 * matrices and has to succeed before the Extend methods are used. These project points or clipped
 * polygons into a WindowExtent in fractional window coordinates, and WindowExtent::Pixels finally
 * rounds that to whole pixels inside the viewport. Clipping precedes the division by w throughout,
 * so nothing at or behind the eye is projected, provided the caller passes a positive nearest.
 */
#include "render/ViewProjection.h"

#include <algorithm>
#include <cmath>

// Column-major: element (row, column) sits at column * 4 + row, and the product applies b first,
// then a. out must not overlap a or b, whose elements are still read after the first results are
// written.
void MultiplyMatrices(const double* a, const double* b, double* out)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
}

void WindowExtent::Add(double x, double y)
{
    // A point without a place could be anywhere.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        // Covers the whole plane; later points cannot shrink it, and Pixels cuts it down to the
        // viewport.
        x0 = y0 = -1e300;
        x1 = y1 = 1e300;
        return;
    }
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

void WindowExtent::Add(const WindowExtent& other)
{
    if (other.IsEmpty())
        return;
    Add(other.x0, other.y0);
    Add(other.x1, other.y1);
}

// With no slack, 10.2 to 12.7 gives left = ceil(9.7) = 10 and right = floor(12.2) = 12, so 3
// pixels. An extent lying between two centres, such as 10.6 to 11.4, gives 11 and 10 and returns
// false. rect is written only on success.
bool WindowExtent::Pixels(const std::int32_t* viewport, double slack, std::int32_t* rect) const
{
    if (IsEmpty())
        return false;
    // Pixel i is drawn when its centre i + 0.5 is covered.
    const double left = std::max(std::ceil(x0 - 0.5 - slack), static_cast<double>(viewport[0]));
    const double bottom = std::max(std::ceil(y0 - 0.5 - slack), static_cast<double>(viewport[1]));
    const double right = std::min(std::floor(x1 - 0.5 + slack), static_cast<double>(viewport[0]) + viewport[2] - 1);
    const double top = std::min(std::floor(y1 - 0.5 + slack), static_cast<double>(viewport[1]) + viewport[3] - 1);
    if (!(left <= right && bottom <= top))
        return false;
    rect[0] = static_cast<std::int32_t>(left);
    rect[1] = static_cast<std::int32_t>(bottom);
    rect[2] = static_cast<std::int32_t>(right - left) + 1;
    rect[3] = static_cast<std::int32_t>(top - bottom) + 1;
    return true;
}

// A false result can come after some members have been overwritten, so the object must not be used
// until a later Set succeeds.
bool ViewProjection::Set(const ShadowView& view)
{
    const double* p = view.projection;
    const double* m = view.modelview;
    // w = -z in eye space: a perspective.
    if (p[3] != 0.0 || p[7] != 0.0 || p[11] != -1.0 || p[15] != 0.0 || p[0] == 0.0 || p[5] == 0.0)
        return false;
    // Solves the standard perspective terms for the two planes: p[10] = -2 and p[14] = -3 give
    // near = -3 / -3 = 1 and far = -3 / -1 = 3. A projection without a far plane has p[10] = -1,
    // divides by zero and is refused below.
    nearDistance = p[14] / (p[10] - 1.0);
    farDistance = p[14] / (p[10] + 1.0);
    if (!(nearDistance > 0.0 && farDistance > nearDistance && std::isfinite(farDistance)))
        return false;
    // Distance from the eye to a corner of the near rectangle, whose half sizes are near / p[0]
    // and near / p[5] in a centred frustum. With near = p[0] = p[5] = 1 it is the square root of
    // 3.
    nearCorner = nearDistance * std::sqrt(1.0 + 1.0 / (p[0] * p[0]) + 1.0 / (p[5] * p[5]));
    MultiplyMatrices(p, m, clip);
    std::copy(view.viewport, view.viewport + 4, viewport);
    // The eye: the world point the modelview takes to the origin, m3 * eye = -t.
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    // Inverts the 3x3 part by cofactors rather than transposing it, so a modelview with scaling
    // works too. An unrotated view with translation (0, 0, -5) gives the eye (0, 0, 5).
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (!(std::fabs(det) > 1e-12))
        return false;
    const double t[3] = {-m[12], -m[13], -m[14]};
    eye[0] = ((e * i - f * h) * t[0] - (b * i - c * h) * t[1] + (b * f - c * e) * t[2]) / det;
    eye[1] = (-(d * i - f * g) * t[0] + (a * i - c * g) * t[1] - (a * f - c * d) * t[2]) / det;
    eye[2] = ((d * h - e * g) * t[0] - (a * h - b * g) * t[1] + (a * e - b * d) * t[2]) / det;
    return true;
}

double ViewProjection::Depth(const WorldPoint& p) const
{
    return clip[3] * p[0] + clip[7] * p[1] + clip[11] * p[2] + clip[15];
}

namespace {

// Sutherland-Hodgman: keeps the part where the signed distance is >= 0.
template <class Distance>
int CutByPlane(const WorldPoint* in, int count, WorldPoint* out, Distance distance)
{
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const WorldPoint& a = in[i];
        const WorldPoint& b = in[(i + 1) % count];
        const double da = distance(a), db = distance(b);
        if (da >= 0.0)
            out[kept++] = a;
        // The signs differ here, so da - db cannot be 0. With da = 2 and db = -6, t is 0.25.
        if ((da >= 0.0) != (db >= 0.0)) {
            const double t = da / (da - db);
            out[kept++] = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        }
    }
    return kept;
}

}  // namespace

bool ViewProjection::ExtendPoints(const double* xyz, std::size_t count, double nearest, WindowExtent& extent) const
{
    // Works on a copy, so that a point nearer than nearest leaves the caller's extent untouched,
    // even after others were added.
    WindowExtent grown = extent;
    for (std::size_t i = 0; i < count; ++i) {
        const double* p = xyz + i * 3;
        const double w = clip[3] * p[0] + clip[7] * p[1] + clip[11] * p[2] + clip[15];
        if (!(w >= nearest))
            return false;
        const double x = clip[0] * p[0] + clip[4] * p[1] + clip[8] * p[2] + clip[12];
        const double y = clip[1] * p[0] + clip[5] * p[1] + clip[9] * p[2] + clip[13];
        grown.Add(viewport[0] + (x / w + 1.0) * 0.5 * viewport[2], viewport[1] + (y / w + 1.0) * 0.5 * viewport[3]);
    }
    extent = grown;
    return true;
}

void ViewProjection::ExtendPolygon(const WorldPoint* corners, int count, double nearest, WindowExtent& extent) const
{
    // Clip coordinates x, y, w of each corner; the cut is linear in them.
    WorldPoint projected[MaxCorners], cut[MaxCorners];
    for (int i = 0; i < count; ++i) {
        const WorldPoint& p = corners[i];
        projected[i] = {clip[0] * p[0] + clip[4] * p[1] + clip[8] * p[2] + clip[12],
                        clip[1] * p[0] + clip[5] * p[1] + clip[9] * p[2] + clip[13], Depth(p)};
    }
    const int kept = CutByPlane(projected, count, cut, [nearest](const WorldPoint& c) { return c[2] - nearest; });
    for (int i = 0; i < kept; ++i) {
        // Rounding in the cut can leave w slightly below nearest; the maximum keeps the quotient
        // bounded.
        const double w = std::max(cut[i][2], nearest);
        extent.Add(viewport[0] + (cut[i][0] / w + 1.0) * 0.5 * viewport[2],
                   viewport[1] + (cut[i][1] / w + 1.0) * 0.5 * viewport[3]);
    }
}

// Each axis cuts from a to b and back, so the result is in a again. The six cuts here and the one
// in ExtendPolygon can add seven corners to a convex polygon, and MaxCorners must leave room for
// them.
void ViewProjection::ExtendPolygonInBox(const WorldPoint* corners, int count, const WorldPoint& low, const WorldPoint& high,
                                        double nearest, WindowExtent& extent) const
{
    WorldPoint a[MaxCorners], b[MaxCorners];
    std::copy(corners, corners + count, a);
    int kept = count;
    for (int axis = 0; axis < 3 && kept > 0; ++axis) {
        const double lo = low[axis], hi = high[axis];
        kept = CutByPlane(a, kept, b, [axis, lo](const WorldPoint& p) { return p[axis] - lo; });
        kept = CutByPlane(b, kept, a, [axis, hi](const WorldPoint& p) { return hi - p[axis]; });
    }
    if (kept > 0)
        ExtendPolygon(a, kept, nearest, extent);
}
