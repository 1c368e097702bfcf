// The tests of one entity against one collider, and the responses to their hits.
#include <array>
#include <vector>

#include "app/vecmath/VectorMath.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionGeometry.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/SphereCollider.h"
#include "scene/Entity.h"

namespace {

using Vec = std::array<float, 3>;

Vec PositionOf(Entity& entity)
{
    return {entity.GetPosition(0), entity.GetPosition(1), entity.GetPosition(2)};
}

Vec NormalOf(const ColliderFace& face)
{
    return {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
}

// The corners of a face as vertices; false when a corner has none or there are fewer than 3.
bool CornersOf(const MeshCollider& mesh, const ColliderFace& face, std::vector<const float*>& corners)
{
    if (face.GetCount() < 3)
        return false;
    corners.clear();
    for (std::int32_t c = 0; c < face.GetCount(); ++c) {
        const float* vertex = mesh.GetVertex(face.GetVertexIndex(c));
        if (!vertex)
            return false;
        corners.push_back(vertex);
    }
    return true;
}

// The polygon taken as a fan from its corner 0.
bool InPolygon(const float* x, const std::vector<const float*>& corners)
{
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        if (PointInTriangle(x, corners[0], corners[k], corners[k + 1]))
            return true;
    }
    return false;
}

// The body's last change of position: vertical only, or horizontal only; normalised.
Vec VerticalMove(Entity& entity)
{
    Vec move = {0.0f, entity.GetPosition(1) - entity.GetPreviousPosition(1), 0.0f};
    NormalizeVector3(move.data());
    return move;
}

Vec HorizontalMove(Entity& entity)
{
    Vec move = {entity.GetPosition(0) - entity.GetPreviousPosition(0), 0.0f,
                entity.GetPosition(2) - entity.GetPreviousPosition(2)};
    NormalizeVector3(move.data());
    return move;
}

bool IsZero(const Vec& v)
{
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

bool IsLadderResponse(FaceResponse response)
{
    return response == Responses::ClimbFace || response == Responses::LadderTop ||
           response == Responses::LadderBottom;
}

// The probe that must run through the face from its back to its front.
bool ProbeFor(FaceResponse response, const Vec& p, const Vec& n, float width, float height, Vec& start, Vec& end)
{
    const float reachW = width * 3.0f / 5.0f;
    const float reachH = height * 3.0f / 5.0f;
    switch (response) {
    case Responses::Floor:
    case Responses::LadderTop:
    case Responses::LadderBottom:
        start = {p[0], p[1] - reachH, p[2]};
        end = {p[0], p[1] + reachH, p[2]};
        return true;
    case Responses::Ceiling:
        start = {p[0], p[1] + reachH, p[2]};
        end = {p[0], p[1] - reachH, p[2]};
        return true;
    case Responses::Wall:
    case Responses::ClimbFace: {
        // Horizontal, through the face, 3/10 of the height below the position.
        const Vec m = {n[0], 0.0f, n[2]};
        for (int i = 0; i < 3; ++i) {
            const float drop = i == 1 ? reachH / 2.0f : 0.0f;
            start[static_cast<std::size_t>(i)] = p[i] - reachW * m[i] - drop;
            end[static_cast<std::size_t>(i)] = p[i] + reachW * m[i] - drop;
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

bool CollisionWorld::CollideByKind(Collider* collider, Entity* entity)
{
    if (!collider || !entity)
        return false;
    switch (collider->GetKind()) {
    case ColliderKinds::Mesh:
        if (auto* mesh = dynamic_cast<MeshCollider*>(collider))
            return CollideMesh(mesh, entity);
        return false;
    case ColliderKinds::Box:
        if (auto* box = dynamic_cast<BoxCollider*>(collider))
            return CollideBox(box, entity);
        return false;
    case ColliderKinds::Ladder:
        if (auto* ladder = dynamic_cast<LadderCollider*>(collider))
            return CollideLadder(ladder, entity);
        return false;
    case ColliderKinds::Sphere:
        if (auto* sphere = dynamic_cast<SphereCollider*>(collider))
            return CollideSphere(sphere, entity);
        return false;
    default:
        return false;
    }
}

bool CollisionWorld::CollidePolygon(Collider* collider, ColliderFace* face, FaceResponse response, Entity* entity)
{
    auto* mesh = dynamic_cast<MeshCollider*>(collider);
    std::vector<const float*> corners;
    if (!mesh || !face || !entity || !CornersOf(*mesh, *face, corners))
        return false;
    auto* ladder = dynamic_cast<LadderCollider*>(collider);
    if (IsLadderResponse(response) && !(ladder && ladder->IsComplete()))
        return false;

    EntityBody& body = entity->GetBody();
    const Vec p = PositionOf(*entity);
    const Vec n = NormalOf(*face);
    const float* a = corners[0];
    Vec start, end;
    if (!ProbeFor(response, p, n, body.GetWidth(), body.GetHeight(), start, end))
        return false;
    if (!(PlaneSide(start.data(), n.data(), a) < 0 && PlaneSide(end.data(), n.data(), a) > 0))
        return false;
    Vec x;
    if (!SegmentPlaneIntersect(start.data(), end.data(), a, n.data(), 1, x.data()))
        return false;
    if (!InPolygon(x.data(), corners))
        return false;

    Vec q = PositionOf(*entity);
    const float halfWidth = body.GetWidth() / 2.0f;
    const float halfHeight = body.GetHeight() / 2.0f;
    switch (response) {
    case Responses::Floor: {
        const Vec move = VerticalMove(*entity);
        if (IsZero(move) || DotProduct(n.data(), move.data()) < 0.0f) {
            q[1] = x[1] + halfHeight;
            entity->Land();
        }
        break;
    }
    case Responses::Wall: {
        const Vec move = HorizontalMove(*entity);
        if (IsZero(move) || DotProduct(n.data(), move.data()) < 0.0f) {
            q[0] = x[0] + n[0] * halfWidth;
            q[2] = x[2] + n[2] * halfWidth;
        }
        break;
    }
    case Responses::Ceiling:
        q[1] = x[1] - halfHeight;
        break;
    case Responses::ClimbFace: {
        const Vec move = HorizontalMove(*entity);
        if (DotProduct(n.data(), move.data()) < 0.0f) {
            // Onto the ladder's centre line at the hit's own height.
            const Vec top = {ladder->GetTopMidpoint(0), ladder->GetTopMidpoint(1), ladder->GetTopMidpoint(2)};
            const Vec bottom = {ladder->GetBottomMidpoint(0), ladder->GetBottomMidpoint(1),
                                ladder->GetBottomMidpoint(2)};
            const float rise = top[1] - bottom[1];
            const float f = rise != 0.0f ? (x[1] - bottom[1]) / rise : 0.0f;
            x[0] = bottom[0] + (top[0] - bottom[0]) * f;
            x[2] = bottom[2] + (top[2] - bottom[2]) * f;
            q[0] = x[0] + n[0] * halfWidth;
            q[2] = x[2] + n[2] * halfWidth;
            entity->BeginClimb(n.data());
        }
        break;
    }
    case Responses::LadderBottom:
        entity->ReachClimbBottom();
        entity->SetCell(ladder->GetLowerCell());
        entity->SetArea(ladder->GetLowerSubCell());
        break;
    case Responses::LadderTop:
        if (ladder->GetTopMidpoint(1) < entity->GetPosition(1)) {
            if (entity->GetVerticalMotion()->GetDirection(1) >= 0.0f)
                q[1] = x[1] + halfHeight;
            const float normal[3] = {ladder->GetClimbNormal(0), ladder->GetClimbNormal(1), ladder->GetClimbNormal(2)};
            entity->ReachClimbTop(normal);
            entity->SetCell(ladder->GetUpperCell());
            entity->SetArea(ladder->GetUpperSubCell());
        }
        break;
    default:
        break;
    }
    entity->SetPosition(q[0], q[1], q[2]);
    return true;
}

bool CollisionWorld::CollideMesh(MeshCollider* mesh, Entity* entity)
{
    if (!mesh || !entity)
        return false;
    if (mesh->GetMode() == ColliderModes::Area)
        return CollideArea(mesh, entity);
    if (mesh->GetMode() != ColliderModes::Solid)
        return false;
    bool hit = false;
    for (std::int32_t i = 0; i < mesh->GetFaceCapacity(); ++i) {
        if (CollidePolygon(mesh, mesh->GetFace(i), mesh->GetResponse(i), entity))
            hit = true;
    }
    return hit;
}

// Inside means behind every face (the normals point out), up to PlaneSide's truncation.
bool CollisionWorld::CollideArea(MeshCollider* area, Entity* entity)
{
    const Vec p = PositionOf(*entity);
    std::vector<const float*> corners;
    bool anyFace = false;
    for (std::int32_t i = 0; i < area->GetFaceCapacity(); ++i) {
        ColliderFace* face = area->GetFace(i);
        if (!face || !CornersOf(*area, *face, corners))
            continue;
        anyFace = true;
        if (PlaneSide(p.data(), NormalOf(*face).data(), corners[0]) > 0)
            return false;
    }
    if (!anyFace)
        return false;
    if (area->GetCell() != -1 && area->GetSubCell() != -1) {
        entity->SetCell(area->GetCell());
        entity->SetArea(area->GetSubCell());
    }
    // The drop from the bottom of the body to the area's underside below it.
    const float height = entity->GetBody().GetHeight();
    const Vec start = {p[0], p[1] - height / 2.0f, p[2]};
    const Vec end = {start[0], start[1] - height * 100000.0f, start[2]};
    float drop = 0.0f;
    for (std::int32_t i = 0; i < area->GetFaceCapacity(); ++i) {
        ColliderFace* face = area->GetFace(i);
        if (!face || face->GetNormal(1) >= 0.0f || !CornersOf(*area, *face, corners))
            continue;
        Vec x;
        if (SegmentPlaneIntersect(start.data(), end.data(), corners[0], NormalOf(*face).data(), 1, x.data()) &&
            InPolygon(x.data(), corners)) {
            drop = Distance(start.data(), x.data());
            break;
        }
    }
    entity->Fall(drop);
    return true;
}

bool CollisionWorld::CollideLadder(LadderCollider* ladder, Entity* entity)
{
    if (!ladder || !entity)
        return false;
    entity->SetAtClimbTop(0);
    bool hit = false;
    // Each face with its part's response, whatever the face itself stores.
    if (CollidePolygon(ladder, ladder->GetClimbFace(), Responses::ClimbFace, entity))
        hit = true;
    if (CollidePolygon(ladder, ladder->GetTopFace(), Responses::LadderTop, entity))
        hit = true;
    if (CollidePolygon(ladder, ladder->GetBottomFace(), Responses::LadderBottom, entity))
        hit = true;
    return hit;
}

bool CollisionWorld::CollideSphere(SphereCollider* sphere, Entity* entity)
{
    if (!sphere || !entity)
        return false;
    EntityBody& body = entity->GetBody();
    const Vec centre = {sphere->GetPosition(0), sphere->GetPosition(1), sphere->GetPosition(2)};
    const float radius = sphere->GetRadius();
    const Vec p = PositionOf(*entity);

    float reach = 0.0f;
    if (Collider* own = AsCollider(body.GetVolume())) {
        if (auto* ownSphere = dynamic_cast<SphereCollider*>(own))
            reach = ownSphere->GetRadius() + radius;
        else if (auto* ownBox = dynamic_cast<BoxCollider*>(own))
            reach = ownBox->GetSizeZ() / 2.0f + radius;
        else if (own->GetKind() == ColliderKinds::Mesh)
            reach = body.GetWidth() / 2.0f + radius;
    }
    const bool close = Distance(centre.data(), p.data()) < reach;

    if (sphere->GetMode() == ColliderModes::Solid) {
        if (!close)
            return false;
        // Back to where it stood horizontally, then out to contact distance.
        entity->SetPosition(entity->GetPreviousPosition(0), p[1], entity->GetPreviousPosition(2));
        Vec dir;
        VectorSubtract(p.data(), centre.data(), dir.data());
        NormalizeVector3(dir.data());
        const ActionId action = body.GetAction();
        const bool climbing =
            action == Action::Climb || (action == Action::None && body.GetPreviousAction() == Action::Climb);
        if (climbing)
            entity->SetPosition(entity->GetPosition(0), centre[1] + dir[1] * reach, entity->GetPosition(2));
        else
            entity->SetPosition(centre[0] + dir[0] * reach, centre[1] + dir[1] * reach, centre[2] + dir[2] * reach);
        return true;
    }
    if (sphere->GetMode() == ColliderModes::Area) {
        if (!close)
            return false;
        if (sphere->GetCell() != -1 && sphere->GetSubCell() != -1) {
            entity->SetCell(sphere->GetCell());
            entity->SetArea(sphere->GetSubCell());
        }
        entity->Fall(p[1] - centre[1] + radius);
        return true;
    }
    return false;
}
