// The test of one face against an entity, and the response to its hit.
#include <vector>

#include "app/vecmath/VectorMath.h"
#include "physics/CollisionFaces.h"
#include "physics/CollisionGeometry.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "scene/Entity.h"

namespace {

using Vec = Vec3f;

// The body's last change of position, vertical only or horizontal only, normalised.
Vec VerticalMove(const EntityBody& body)
{
    Vec move = {0.0f, body.GetPosition(1) - body.GetPreviousPosition(1), 0.0f};
    NormalizeVector3(move.data());
    return move;
}

Vec HorizontalMove(const EntityBody& body)
{
    Vec move = {body.GetPosition(0) - body.GetPreviousPosition(0), 0.0f,
                body.GetPosition(2) - body.GetPreviousPosition(2)};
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
        const Vec move = VerticalMove(body);
        if (IsZero(move) || DotProduct(n.data(), move.data()) < 0.0f) {
            q[1] = x[1] + halfHeight;
            entity->Land();
        }
        break;
    }
    case Responses::Wall: {
        // Also a body whose centre is behind the face, however it last moved: it is in the wall.
        const Vec move = HorizontalMove(body);
        const bool behind = PlaneSide(p.data(), n.data(), a) < 0;
        if (IsZero(move) || DotProduct(n.data(), move.data()) < 0.0f || MovedInto(n.data()) || behind) {
            q[0] = x[0] + n[0] * halfWidth;
            q[2] = x[2] + n[2] * halfWidth;
        }
        break;
    }
    case Responses::Ceiling:
        q[1] = x[1] - halfHeight;
        break;
    case Responses::ClimbFace: {
        // Only a move that goes mostly into the face (within 60 degrees of straight in) takes
        // the body onto the ladder: one that leaves along the ladder's foot, slanting slightly
        // towards it, would otherwise be snapped back onto it at every step and never get away.
        constexpr float IntoTheFace = -0.5f;
        const Vec move = HorizontalMove(body);
        if (DotProduct(n.data(), move.data()) < IntoTheFace) {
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
            const Motion& vertical = *entity->GetVerticalMotion();
            const bool lifted = vertical.GetDirection(1) >= 0.0f;
            if (lifted)
                q[1] = x[1] + halfHeight;
            const float normal[3] = {ladder->GetClimbNormal(0), ladder->GetClimbNormal(1), ladder->GetClimbNormal(2)};
            entity->ReachClimbTop(normal);
            entity->SetCell(ladder->GetUpperCell());
            entity->SetArea(ladder->GetUpperSubCell());
            // A body coming down onto the top face (thrown, jumping or falling, not climbing)
            // lands on it; held up without landing it would hover there for ever.
            if (lifted && vertical.GetMode() != -1 && vertical.GetSpeed() < 0.0f)
                entity->Land();
        }
        break;
    default:
        break;
    }
    entity->SetPosition(q[0], q[1], q[2]);
    return true;
}
