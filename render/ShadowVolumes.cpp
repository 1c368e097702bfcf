/*
 * Builds the volumes that the point light casts behind a frame's objects and bounds them on
 * screen. Build runs its passes in a fixed order: MarkLitFaces marks the faces, FindSilhouettes
 * compares the marks on both sides of an edge, and FillArrays turns the two lists into corner
 * arrays. The first two passes walk the map with the same filter and share one entry of ends per
 * caster, so a change to one filter must be made in both. WindowBox only reads the finished
 * arrays.
 */
#include "render/ShadowVolumes.h"

#include <algorithm>
#include <cmath>

#include "app/vecmath/VectorMath.h"
#include "model/Edge.h"
#include "model/Face.h"
#include "model/Vertex.h"
#include "scene/SceneObject.h"

namespace {

// A missing face counts as unlit, so an open border edge beside a lit face becomes part of the
// silhouette.
bool IsLit(const Face* face)
{
    return face && face->GetShadowMark() == 1;
}

// The valid flag makes a vertex shared by several silhouette edges extrude and count once per
// Build. The stored point is the unit direction from the light times ExtrusionLength: a vertex at
// (300, 500, 300) gives (0, -1000, 0), then (0, -1, 0), and stores (0, -100000, 0).
void Extrude(Vertex& v, std::size_t& count)
{
    if (v.GetExtrudedValid() != 0)
        return;
    float e[3] = {v.GetCoord(0) - ShadowVolumes::Light[0], v.GetCoord(1) - ShadowVolumes::Light[1],
                  v.GetCoord(2) - ShadowVolumes::Light[2]};
    NormalizeVector3(e);
    v.SetExtruded(e[0] * ShadowVolumes::ExtrusionLength, e[1] * ShadowVolumes::ExtrusionLength,
                  e[2] * ShadowVolumes::ExtrusionLength);
    v.SetExtrudedValid(1);
    ++count;
}

void PushPosition(std::vector<float>& out, const Vertex& v)
{
    out.push_back(v.GetCoord(0));
    out.push_back(v.GetCoord(1));
    out.push_back(v.GetCoord(2));
}

void PushExtruded(std::vector<float>& out, const Vertex& v)
{
    out.push_back(static_cast<float>(v.GetExtruded(0)));
    out.push_back(static_cast<float>(v.GetExtruded(1)));
    out.push_back(static_cast<float>(v.GetExtruded(2)));
}

}  // namespace

void ShadowVolumes::Build(const ObjectMap& visible)
{
    litFaces.clear();
    silhouette.clear();
    // FindSilhouettes fills this list by index from 0, so an entry left from an earlier frame
    // would shift the ranges of the casters.
    ends.clear();
    extrudedCount = 0;
    MarkLitFaces(visible);
    FindSilhouettes(visible);
    FillArrays();
}

void ShadowVolumes::MarkLitFaces(const ObjectMap& visible)
{
    for (const auto& [key, object] : visible) {
        if (!object || object->GetCastsShadow() != 1)
            continue;
        // One direction for the whole object: from the light to the object's position.
        const float d[3] = {object->GetPosition(0) - Light[0], object->GetPosition(1) - Light[1],
                            object->GetPosition(2) - Light[2]};
        for (std::int32_t i = 0; i < object->GetFaceCount(); ++i) {
            Face* face = object->GetFace(i);
            // FillArrays dereferences all three corners without a check, so a face lacking one
            // must not reach litFaces.
            if (!face || !face->GetVertex(0) || !face->GetVertex(1) || !face->GetVertex(2))
                continue;
            face->ComputeNormal();
            const float normal[3] = {face->GetNormal(0), face->GetNormal(1), face->GetNormal(2)};
            // A normal pointing against d faces the light. With d = (0, -1000, 0), the normal (0,
            // 1, 0) gives -1000 and is lit, while (0, -1, 0) gives 1000 and is not. A product of
            // exactly 0 counts as lit.
            if (DotProduct(normal, d) <= 0.0f) {
                face->SetShadowMark(1);
                litFaces.push_back(face);
            } else {
                face->SetShadowMark(0);
            }
        }
        // Pushed even when no face is lit, so that the entries stay in step with the casters
        // FindSilhouettes meets. It replaces the 0 with the real silhouette end.
        ends.push_back({object, litFaces.size(), 0});
    }
}

void ShadowVolumes::FindSilhouettes(const ObjectMap& visible)
{
    std::size_t caster = 0;
    for (const auto& [key, object] : visible) {
        if (!object || object->GetCastsShadow() != 1)
            continue;
        // Has to finish for the whole object before the edge loop: clearing a flag between edges
        // would extrude a shared vertex again.
        for (std::int32_t i = 0; i < object->GetVertexCount(); ++i) {
            if (Vertex* v = object->GetVertex(i))
                v->SetExtrudedValid(0);
        }
        for (std::int32_t i = 0; i < object->GetEdgeCount(); ++i) {
            Edge* edge = object->GetEdge(i);
            if (!edge || !edge->GetVertex(0) || !edge->GetVertex(1))
                continue;
            const Face* a = edge->GetFirstFace();
            const Face* b = edge->GetSecondFace();
            // The mark records which side is lit, and FillArrays takes the winding from it. An
            // edge between two lit or two unlit faces keeps its old mark, which does no harm
            // because it never enters the list.
            std::uint8_t mark = 0;
            if (IsLit(a) && !IsLit(b))
                mark = 1;  // b unlit or missing
            else if (IsLit(b) && !IsLit(a))
                mark = 0;  // a unlit or missing
            else
                continue;
            edge->SetSilhouetteMark(mark);
            silhouette.push_back(edge);
            Extrude(*edge->GetVertex(0), extrudedCount);
            Extrude(*edge->GetVertex(1), extrudedCount);
        }
        ends[caster++].silhouetteEnd = silhouette.size();
    }
}

void ShadowVolumes::FillArrays()
{
    frontCap.clear();
    sides.clear();
    backCap.clear();
    FillCasters();
    for (const Face* face : litFaces) {
        for (int c = 0; c < 3; ++c) {
            const Vertex* v = face->GetVertex(c);
            frontCap.push_back(v->GetCoord(0));
            frontCap.push_back(v->GetCoord(1));
            frontCap.push_back(v->GetCoord(2));
        }
    }
    for (const Edge* edge : silhouette) {
        const Vertex& v0 = *edge->GetVertex(0);
        const Vertex& v1 = *edge->GetVertex(1);
        // The two orders wind in opposite directions, so that the quads are oriented alike
        // whichever side of the edge is lit. The stencil pass counts front and back faces with
        // opposite signs, and a reversed quad would count the wrong way.
        if (edge->GetSilhouetteMark() == 1) {
            PushPosition(sides, v1);
            PushPosition(sides, v0);
            PushExtruded(sides, v0);
            PushExtruded(sides, v1);
        } else {
            PushPosition(sides, v0);
            PushPosition(sides, v1);
            PushExtruded(sides, v1);
            PushExtruded(sides, v0);
        }
    }
    if (silhouette.empty())
        return;
    // The loop starts at 1 because edge 0 contains the apex and would give a triangle without
    // area, so n edges make n - 1 triangles. Each runs along its extruded edge against the
    // direction of the side quad, v1 to v0 for mark 1, which keeps the winding of both surfaces
    // consistent.
    const Vertex& apex = *silhouette.front()->GetVertex(0);
    for (std::size_t i = 1; i < silhouette.size(); ++i) {
        const Edge* edge = silhouette[i];
        PushExtruded(backCap, apex);
        if (edge->GetSilhouetteMark() == 1) {
            PushExtruded(backCap, *edge->GetVertex(1));
            PushExtruded(backCap, *edge->GetVertex(0));
        } else {
            PushExtruded(backCap, *edge->GetVertex(0));
            PushExtruded(backCap, *edge->GetVertex(1));
        }
    }
}

// Turns running ends into ranges, at 3 corners per face and 4 per edge. Ends (10, 6), (10, 6),
// (14, 11) give front 0 + 30 and side 0 + 24, then an empty caster that is dropped, then front 30
// + 12 and side 24 + 20.
void ShadowVolumes::FillCasters()
{
    casters.clear();
    std::size_t lit = 0, edges = 0;
    for (const Ends& end : ends) {
        Caster caster;
        caster.object = end.object;
        caster.frontFirst = lit * 3;
        caster.frontCount = (end.litEnd - lit) * 3;
        caster.sideFirst = edges * 4;
        caster.sideCount = (end.silhouetteEnd - edges) * 4;
        lit = end.litEnd;
        edges = end.silhouetteEnd;
        if (caster.frontCount > 0 || caster.sideCount > 0)
            casters.push_back(caster);
    }
}

namespace {

// Grows the window bounds by one projected corner; false when it is not in front of the eye.
template <class T>
bool Extend(const T* p, const double* m, const std::int32_t* viewport, double* bounds)
{
    const double x = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double y = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const double w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    // The negated test also refuses a NaN w, which would otherwise spoil the bounds.
    if (!(w > 1e-9))
        return false;
    const double wx = viewport[0] + (x / w + 1.0) * 0.5 * viewport[2];
    const double wy = viewport[1] + (y / w + 1.0) * 0.5 * viewport[3];
    bounds[0] = std::min(bounds[0], wx);
    bounds[1] = std::min(bounds[1], wy);
    bounds[2] = std::max(bounds[2], wx);
    bounds[3] = std::max(bounds[3], wy);
    return true;
}

template <class T>
bool ExtendAll(const std::vector<T>& corners, const double* m, const std::int32_t* viewport, double* bounds)
{
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (!Extend(&corners[i], m, viewport, bounds))
            return false;
    }
    return true;
}

}  // namespace

bool ShadowVolumes::WindowBox(const double* clipFromWorld, const std::int32_t* viewport, std::int32_t* box) const
{
    // Inverted, so that the first corner replaces them. Without any corner the clamps below put x0
    // at the right border and x1 at the left, and the result is true with width and height 0.
    double bounds[4] = {1e300, 1e300, -1e300, -1e300};
    if (!ExtendAll(frontCap, clipFromWorld, viewport, bounds) || !ExtendAll(sides, clipFromWorld, viewport, bounds) ||
        !ExtendAll(backCap, clipFromWorld, viewport, bounds))
        return false;
    // One pixel of margin around the corners' projections, clamped to the viewport.
    const double low[2] = {static_cast<double>(viewport[0]), static_cast<double>(viewport[1])};
    const double high[2] = {static_cast<double>(viewport[0]) + viewport[2], static_cast<double>(viewport[1]) + viewport[3]};
    // Clamping comes before the casts, so that a far-off projection still fits 32 bits. Bounds of
    // 10.3 to 20.6 become 9 and 22, hence x = 9 and width 13.
    const double x0 = std::clamp(std::floor(bounds[0]) - 1.0, low[0], high[0]);
    const double y0 = std::clamp(std::floor(bounds[1]) - 1.0, low[1], high[1]);
    const double x1 = std::clamp(std::ceil(bounds[2]) + 1.0, low[0], high[0]);
    const double y1 = std::clamp(std::ceil(bounds[3]) + 1.0, low[1], high[1]);
    box[0] = static_cast<std::int32_t>(x0);
    box[1] = static_cast<std::int32_t>(y0);
    box[2] = x1 > x0 ? static_cast<std::int32_t>(x1 - x0) : 0;
    box[3] = y1 > y0 ? static_cast<std::int32_t>(y1 - y0) : 0;
    return true;
}
