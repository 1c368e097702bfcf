/*
 * Checks an object's mesh in two passes: one counts its faces, the next matches each edge to a
 * directed side of its one or two faces, and the two totals must agree. A missing face, corner or
 * first face, or an edge with equal ends, ends it with false.
 */
#include "render/ClosedVolume.h"

#include <cstddef>

#include "model/Edge.h"
#include "model/Face.h"
#include "scene/SceneObject.h"

namespace {

// True when q follows p among the face's corners.
bool RunsFrom(const Face& face, const Vertex* p, const Vertex* q)
{
    for (int c = 0; c < 3; ++c) {
        // The modulo joins the last corner to the first, so the pair (2, 0) counts as a side.
        if (face.GetVertex(c) == p && face.GetVertex((c + 1) % 3) == q)
            return true;
    }
    return false;
}

}  // namespace

bool ShadowVolumeCloses(const SceneObject& object)
{
    std::size_t faces = 0;
    for (std::int32_t i = 0; i < object.GetFaceCount(); ++i) {
        const Face* face = object.GetFace(i);
        if (!face || !face->GetVertex(0) || !face->GetVertex(1) || !face->GetVertex(2))
            return false;
        ++faces;
    }
    std::size_t sides = 0;
    for (std::int32_t i = 0; i < object.GetEdgeCount(); ++i) {
        const Edge* edge = object.GetEdge(i);
        if (!edge || !edge->GetVertex(0) || !edge->GetVertex(1) || edge->GetVertex(0) == edge->GetVertex(1))
            return false;
        const Face* first = edge->GetFirstFace();
        const Face* second = edge->GetSecondFace();
        if (!first || !RunsFrom(*first, edge->GetVertex(0), edge->GetVertex(1)))
            return false;
        if (second && (second == first || !RunsFrom(*second, edge->GetVertex(1), edge->GetVertex(0))))
            return false;
        // A tetrahedron's 6 edges give 12 sides for 4 faces; a lone triangle's 3 border edges give
        // 3 for 1 face. Both pass.
        sides += second ? 2 : 1;
    }
    // Each edge side found in its face above; as many as the faces have, none counted twice.
    return sides == faces * 3;
}
