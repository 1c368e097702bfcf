/*
 * Works out which window rectangles the shadow volumes can affect, measuring directions and
 * distances from the light. Compute first encloses each caster in a cone, then rejects the frame
 * if the eye or the drawn box comes too close to the volumes. Only after that does it project each
 * caster's reachable parts to a rectangle and merge the results. The steps share the grown box,
 * the cut depth and the cut box's corners as members, so their order in Compute matters.
 */
#include "render/ShadowBounds.h"

#include <algorithm>
#include <cmath>

#include "render/ClosedVolume.h"

namespace {

constexpr WorldPoint Light = {ShadowVolumes::Light[0], ShadowVolumes::Light[1], ShadowVolumes::Light[2]};

WorldPoint FromLight(const double* p)
{
    return {p[0] - Light[0], p[1] - Light[1], p[2] - Light[2]};
}

WorldPoint FromLight(const float* p)
{
    // The light's doubles widen the subtraction, so a float corner loses no further precision
    // here.
    return {p[0] - Light[0], p[1] - Light[1], p[2] - Light[2]};
}

double Dot(const WorldPoint& a, const WorldPoint& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Length(const WorldPoint& a)
{
    return std::sqrt(Dot(a, a));
}

// Calls visit with each corner of the caster's lit faces and side quads (their extruded ones
// among them), as offsets from the light.
template <class Visit>
void ForEachCorner(const ShadowVolumes& volumes, const ShadowVolumes::Caster& caster, Visit visit)
{
    // Caster ranges count points, while the arrays hold three numbers a point, hence the factor of
    // 3.
    const double* front = volumes.FrontCap().data() + caster.frontFirst * 3;
    for (std::size_t i = 0; i < caster.frontCount; ++i)
        visit(FromLight(front + i * 3));
    const float* sides = volumes.Sides().data() + caster.sideFirst * 3;
    for (std::size_t i = 0; i < caster.sideCount; ++i)
        visit(FromLight(sides + i * 3));
}

WorldPoint Corner(const float* p)
{
    return {p[0], p[1], p[2]};
}

// Depth rounding: the window depth of a point d away moves by about near / d^2 per unit, and the
// drawn depths and the volumes' are compared within far less than 1e-5 of it.
double DepthRoundingReach(double distance, double nearDistance)
{
    // The distance enters squared: with the near plane at 1, a point 1000 away gives 1 + 1e-5 *
    // 1000000 = 11 units.
    return 1.0 + 1e-5 * distance * distance / nearDistance;
}

}  // namespace

bool ShadowBounds::Compute(const ShadowVolumes& volumes, const WorldBox& drawn, const ShadowView& view)
{
    // Every false return comes before the first rectangle is stored, so a failure also leaves the
    // list empty. The caller must tell it from "no pixel changes" by the return value.
    boxes.clear();
    ViewProjection projection;
    if (!projection.Set(view))
        return false;
    const std::vector<ShadowVolumes::Caster>& casters = volumes.Casters();
    std::vector<Cone> cones(casters.size());
    for (std::size_t i = 0; i < casters.size(); ++i) {
        // One caster without a usable cone rejects the whole frame, not just that caster.
        if (!CasterCone(volumes, casters[i], cones[i]))
            return false;
    }
    // The counts start at zero only when the eye, and every point of the near plane's visible
    // part, lies outside every volume.
    const double eyeReach = 2.0 * projection.NearCornerDistance() + 1.0;
    const WorldPoint eye = FromLight(projection.Eye().data());
    const double eyeDistance = Length(eye);
    // Written negated so that a NaN distance fails too. Passing it also keeps the ratio given to
    // asin below 1.
    if (!(eyeDistance > eyeReach))
        return false;
    // The angle that a sphere of radius eyeReach around the eye fills as seen from the light: a
    // reach of 3 at distance 6 gives asin(0.5), 30 degrees.
    const double eyeSpread = std::asin(eyeReach / eyeDistance);
    for (const Cone& cone : cones) {
        // Rounding can push the cosine just past 1, where acos would give NaN and the comparison
        // below would let the eye through.
        const double angle = std::acos(std::clamp(Dot(eye, cone.axis) / eyeDistance, -1.0, 1.0));
        if (angle <= std::acos(cone.cosine) + eyeSpread)
            return false;
    }
    if (!drawn.IsEmpty()) {
        double farthest = 0.0;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the corner number pick high or low for x, y and z: corner 5 is high x,
            // low y, high z.
            const WorldPoint p = {(corner & 1) ? drawn.high[0] : drawn.low[0], (corner & 2) ? drawn.high[1] : drawn.low[1],
                              (corner & 4) ? drawn.high[2] : drawn.low[2]};
            const WorldPoint& e = projection.Eye();
            farthest = std::max(farthest, Length({p[0] - e[0], p[1] - e[1], p[2] - e[2]}));
        }
        // The farthest corner sets one margin for the whole box, so nearer points get more than
        // they need.
        const double grow = DepthRoundingReach(farthest, projection.Near());
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = drawn.low[axis] - grow;
            high[axis] = drawn.high[axis] + grow;
        }
    }
    // Runs after the box is grown, because it tests the grown corners when something was drawn.
    if (!ExtrudedPointsClear(volumes, projection, cones, drawn.IsEmpty(), eyeReach))
        return false;
    // Nothing drawn: every pixel's count runs to the far plane, outside every volume.
    if (drawn.IsEmpty())
        return true;
    // Cutting at half the near distance keeps everything beyond the near plane, yet stays off the
    // eye's own plane, where the projection would divide by zero.
    nearest = 0.5 * projection.Near();
    FindBoxCorners(projection);
    for (std::size_t i = 0; i < casters.size(); ++i) {
        Rectangle box;
        // A caster whose extent covers no pixels adds no rectangle.
        if (CasterExtent(volumes, casters[i], cones[i], projection).Pixels(view.viewport, PixelSlack, box.data()))
            boxes.push_back(box);
    }
    MergeRectangles(view.viewport);
    return true;
}

// Aims the axis from the light at the middle of the caster's box, then opens the cone to its
// widest corner. Fails for an open mesh, a caster without corners, one centred on the light, or
// one spread too wide.
bool ShadowBounds::CasterCone(const ShadowVolumes& volumes, const ShadowVolumes::Caster& caster, Cone& cone) const
{
    if (!caster.object || !ShadowVolumeCloses(*caster.object))
        return false;
    WorldBox near;
    const double* front = volumes.FrontCap().data() + caster.frontFirst * 3;
    for (std::size_t i = 0; i < caster.frontCount; ++i)
        near.Add(static_cast<float>(front[i * 3]), static_cast<float>(front[i * 3 + 1]), static_cast<float>(front[i * 3 + 2]));
    const float* sides = volumes.Sides().data() + caster.sideFirst * 3;
    for (std::size_t i = 0; i < caster.sideCount; ++i) {
        // Each side quad stores its two extruded points last. They are left out here, since their
        // great distance would swamp the caster's own position in the box.
        if (i % 4 < 2)
            near.Add(sides[i * 3], sides[i * 3 + 1], sides[i * 3 + 2]);
    }
    if (near.IsEmpty())
        return false;
    const float middle[3] = {(near.low[0] + near.high[0]) / 2, (near.low[1] + near.high[1]) / 2,
                             (near.low[2] + near.high[2]) / 2};
    cone.axis = FromLight(middle);
    const double length = Length(cone.axis);
    if (!(length > 0.0))
        return false;
    for (double& c : cone.axis)
        c /= length;
    // The widest corner sets the cone, a little wider for rounding.
    double cosine = 1.0;
    bool finite = true;
    ForEachCorner(volumes, caster, [&](const WorldPoint& p) {
        const double distance = Length(p);
        if (!(distance > 0.0)) {
            // A corner at the light has no direction. The return only leaves this visit; the flag
            // rejects the caster after the loop.
            finite = false;
            return;
        }
        cosine = std::min(cosine, Dot(p, cone.axis) / distance);
    });
    // A cosine above 0.05 keeps the half angle below about 87 degrees. The cone is then convex, so
    // holding the corners means holding every face between them.
    if (!finite || !(cosine > 0.05))
        return false;
    cone.cosine = std::cos(std::acos(cosine) + 1e-4);
    return true;
}

// Makes two tests: every corner must be less than half as deep as the far plane, and a plane
// across the casters' mean direction must separate the extruded points from the eye and the drawn
// box.
bool ShadowBounds::ExtrudedPointsClear(const ShadowVolumes& volumes, const ViewProjection& projection,
                                       const std::vector<Cone>& cones, bool nothingDrawn, double eyeReach) const
{
    // Every volume point lies within the casters' corners, and all within half the far distance.
    const double deepest = 0.5 * projection.Far();
    bool shallow = true;
    for (const ShadowVolumes::Caster& caster : volumes.Casters()) {
        ForEachCorner(volumes, caster, [&](const WorldPoint& p) {
            const WorldPoint world = {p[0] + Light[0], p[1] + Light[1], p[2] + Light[2]};
            shallow = shallow && projection.Depth(world) < deepest;
        });
    }
    if (!shallow)
        return false;
    // The fan joins the extruded points of all casters: it and the difference from each
    // caster's own closing fan lie beyond a plane through none of the drawn box and the eye.
    WorldPoint towards = {0, 0, 0};
    for (const Cone& cone : cones) {
        for (int axis = 0; axis < 3; ++axis)
            towards[axis] += cone.axis[axis];
    }
    const double length = Length(towards);
    // Casters on opposite sides of the light can cancel out, which leaves no common direction for
    // a plane. Having no casters ends here as well.
    if (!(length > 0.0))
        return false;
    for (double& c : towards)
        c /= length;
    // Becomes the smallest distance of an extruded point along the common direction; the huge
    // start value gives way to the first one.
    double plane = 1e300;
    const std::vector<float>& sides = volumes.Sides();
    for (std::size_t i = 0; i + 2 < sides.size(); i += 3) {
        if ((i / 3) % 4 >= 2)
            plane = std::min(plane, Dot(FromLight(&sides[i]), towards));
    }
    const double margin = 1.0;
    // The eye counts with its whole reach, so the visible part of the near plane stays on the near
    // side too.
    if (Dot(FromLight(projection.Eye().data()), towards) + eyeReach + margin >= plane)
        return false;
    // The box members were not set for this frame when nothing was drawn, so they must not be
    // read.
    if (nothingDrawn)
        return true;
    // Distance along a fixed direction is greatest at a corner of a box, so eight tests cover all
    // of it.
    for (int corner = 0; corner < 8; ++corner) {
        const WorldPoint p = {(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1], (corner & 4) ? high[2] : low[2]};
        if (Dot(FromLight(p.data()), towards) + margin >= plane)
            return false;
    }
    return true;
}

// Needs the grown box and the cut depth already set. The result depends on no caster, so one call
// serves them all.
void ShadowBounds::FindBoxCorners(const ViewProjection& projection)
{
    // The vertices of the grown box cut at the depth: its corners beyond, and where its edges cross.
    boxCorners.clear();
    WorldPoint corners[8];
    for (int c = 0; c < 8; ++c)
        corners[c] = {(c & 1) ? high[0] : low[0], (c & 2) ? high[1] : low[1], (c & 4) ? high[2] : low[2]};
    for (const WorldPoint& c : corners) {
        if (projection.Depth(c) >= nearest)
            boxCorners.push_back(c);
    }
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only from the end whose bit is clear visits each of the 12 edges once:
            // corner 1 with bit 2 gives the edge from 1 to 3.
            if (a & bit)
                continue;
            const WorldPoint& p = corners[a];
            const WorldPoint& q = corners[a | bit];
            const double dp = projection.Depth(p) - nearest, dq = projection.Depth(q) - nearest;
            if ((dp >= 0.0) == (dq >= 0.0))
                continue;
            // The ends lie on different sides of the cut, so the divisor is never zero. Depths of
            // 3 and -1 relative to the cut give t = 0.75.
            const double t = dp / (dp - dq);
            boxCorners.push_back({p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t});
        }
    }
}

// Gathers three things into one extent: the lit faces, the sides within the grown box, and the box
// corners inside the caster's cone. Relies on FindBoxCorners having run for this frame.
WindowExtent ShadowBounds::CasterExtent(const ShadowVolumes& volumes, const ShadowVolumes::Caster& caster,
                                        const Cone& cone, const ViewProjection& projection) const
{
    WindowExtent extent;
    const double* front = volumes.FrontCap().data() + caster.frontFirst * 3;
    // Lit faces wholly beyond the depth project to the triangles between their corners.
    const bool frontBeyond = projection.ExtendPoints(front, caster.frontCount, nearest, extent);
    for (std::size_t i = 0; !frontBeyond && i + 2 < caster.frontCount; i += 3) {
        const WorldPoint triangle[3] = {{front[i * 3], front[i * 3 + 1], front[i * 3 + 2]},
                                    {front[i * 3 + 3], front[i * 3 + 4], front[i * 3 + 5]},
                                    {front[i * 3 + 6], front[i * 3 + 7], front[i * 3 + 8]}};
        projection.ExtendPolygon(triangle, 3, nearest, extent);
    }
    const float* sides = volumes.Sides().data() + caster.sideFirst * 3;
    for (std::size_t i = 0; i + 3 < caster.sideCount; i += 4) {
        // A quad is 4 points of 3 floats, and the loop bound leaves out an incomplete one.
        const float* q = sides + i * 3;
        const WorldPoint quad[4] = {Corner(q), Corner(q + 3), Corner(q + 6), Corner(q + 9)};
        projection.ExtendPolygonInBox(quad, 4, low, high, nearest, extent);
    }
    // Where the volume runs on past the box, the box itself limits what can be seen of it, so its
    // corners may reach beyond any side.
    for (const WorldPoint& c : boxCorners) {
        const WorldPoint offset = FromLight(c.data());
        const double distance = Length(offset);
        // Multiplying by the distance avoids a division: with cosine 0.8, an offset of length 10
        // that runs 9 along the axis is inside, as 9 >= 8.
        if (distance > 0.0 && Dot(offset, cone.axis) >= cone.cosine * distance)
            projection.ExtendPolygon(&c, 1, nearest, extent);
    }
    return extent;
}

// Joins pairs until no two rectangles overlap and each remaining split is worth its pass.
void ShadowBounds::MergeRectangles(const std::int32_t* viewport)
{
    // A rectangle more costs another pass over every volume's corners; worth it only when it
    // spares an eighth of the window's pixels.
    const std::int64_t spare = static_cast<std::int64_t>(viewport[2]) * viewport[3] / 8;
    const auto area = [](const Rectangle& r) { return static_cast<std::int64_t>(r[2]) * r[3]; };
    const auto join = [](const Rectangle& a, const Rectangle& b) {
        const std::int32_t x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
        return Rectangle{x0, y0, std::max(a[0] + a[2], b[0] + b[2]) - x0, std::max(a[1] + a[3], b[1] + b[3]) - y0};
    };
    const auto overlap = [](const Rectangle& a, const Rectangle& b) {
        // Strict comparisons: rectangles that merely share a border do not overlap, so no pixel
        // belongs to both.
        return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
    };
    // A joined rectangle may now overlap one already compared, so the search restarts after each
    // merge. It ends because every merge removes a rectangle.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const Rectangle both = join(boxes[i], boxes[j]);
                // Overlapping rectangles are joined whatever the cost, since a pixel in two of
                // them would be covered twice.
                if (!overlap(boxes[i], boxes[j]) && area(both) - area(boxes[i]) - area(boxes[j]) >= spare)
                    continue;
                boxes[i] = both;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}
