/*
 * Turns entities and faces into the vectors and corner lists the collision tests compute with;
 * InPolygon takes a list that CornersOf has filled.
 */
#include "physics/CollisionFaces.h"

#include "physics/CollisionGeometry.h"
#include "physics/MeshCollider.h"
#include "scene/Entity.h"

Vec3f PositionOf(Entity& entity)
{
    return {entity.GetPosition(0), entity.GetPosition(1), entity.GetPosition(2)};
}

Vec3f NormalOf(const ColliderFace& face)
{
    return {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
}

bool CornersOf(const MeshCollider& mesh, const ColliderFace& face, std::vector<const float*>& corners)
{
    if (face.GetCount() < 3)
        return false;
    corners.clear();
    for (std::int32_t c = 0; c < face.GetCount(); ++c) {
        const float* vertex = mesh.GetVertex(face.GetVertexIndex(c));
        // On failure the list may hold only some of the corners, so use it only after true.
        if (!vertex)
            return false;
        corners.push_back(vertex);
    }
    return true;
}

bool InPolygon(const float* point, const std::vector<const float*>& corners)
{
    // Four corners give the triangles (0, 1, 2) and (0, 2, 3); fewer than three give none, and so
    // false.
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        if (PointInTriangle(point, corners[0], corners[k], corners[k + 1]))
            return true;
    }
    return false;
}
