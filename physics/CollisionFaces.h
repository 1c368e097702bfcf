#pragma once

#include <array>
#include <vector>

class ColliderFace;
class Entity;
class MeshCollider;

// What the collision tests read of faces and entities, as three-float vectors.
using Vec3f = std::array<float, 3>;

Vec3f PositionOf(Entity& entity);
Vec3f NormalOf(const ColliderFace& face);
// The corners of a face as vertices; false when there are fewer than three or a corner has
// no vertex (such a face is never tested).
bool CornersOf(const MeshCollider& mesh, const ColliderFace& face, std::vector<const float*>& corners);
// Whether the point lies in the polygon, taken as a fan of triangles from its corner 0.
bool InPolygon(const float* point, const std::vector<const float*>& corners);
