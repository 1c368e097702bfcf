// The tests of one entity against one collider by its kind.
#include <vector>

#include "app/vecmath/VectorMath.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionFaces.h"
#include "physics/CollisionGeometry.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/SphereCollider.h"
#include "scene/Entity.h"

using Vec = Vec3f;

namespace {

// A body above another's middle is pushed out sideways, keeping its height, so that it slides
// off and falls to the floor: pushed up, it would stand on the other's head for ever. Straight
// above, it goes back the way it faces.
void PushOffTheTop(Entity& entity, const Vec& centre, const Vec& at, float reach)
{
    Vec side = {at[0] - centre[0], 0.0f, at[2] - centre[2]};
    // Closer than 0.001 to the vertical axis there is no usable sideways direction, so the reverse
    // of the facing is taken instead.
    if (side[0] * side[0] + side[2] * side[2] < 1e-6f)
        side = {-entity.GetForward(0), 0.0f, -entity.GetForward(2)};
    // A facing with almost no horizontal part fails as well, so a fixed direction guarantees a
    // vector that can be normalised.
    if (side[0] * side[0] + side[2] * side[2] < 1e-6f)
        side = {1.0f, 0.0f, 0.0f};
    NormalizeVector3(side.data());
    // The horizontal distance alone is now reach, so whatever the height the body is no longer
    // closer than that, apart from rounding.
    entity.SetPosition(centre[0] + side[0] * reach, at[1], centre[2] + side[2] * reach);
}

}  // namespace

// The stored kind picks the test and the cast confirms the class; when the two disagree, or the
// kind has no test, there is no contact.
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

bool CollisionWorld::CollideMesh(MeshCollider* mesh, Entity* entity)
{
    if (!mesh || !entity)
        return false;
    if (mesh->GetMode() == ColliderModes::Area)
        return CollideArea(mesh, entity);
    if (mesh->GetMode() != ColliderModes::Solid)
        return false;
    bool hit = false;
    // The loop goes on after a hit, because each hit may move the entity and the next face is
    // tested from the new position. In a corner this lets both walls push, and it makes the order
    // of the faces matter.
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
        // A body 0.9 units outside a face truncates to 0 and still counts as inside; at 1 unit
        // outside it is rejected.
        if (PlaneSide(p.data(), NormalOf(*face).data(), corners[0]) > 0)
            return false;
    }
    // With no usable face nothing could have rejected the entity, and an empty mesh would contain
    // everything.
    if (!anyFace)
        return false;
    // Cell and sub-cell are handed over only as a pair; if either is -1 the entity keeps both of
    // its own.
    if (area->GetCell() != -1 && area->GetSubCell() != -1) {
        entity->SetCell(area->GetCell());
        entity->SetArea(area->GetSubCell());
    }
    // The drop from the bottom of the body to the area's underside below it.
    const float height = entity->GetBody().GetHeight();
    // The probe starts at the feet: a body of height 2 at y = 10 starts at 9 and reaches down
    // 200000 units. A height of 0 gives a probe without length, which meets no plane.
    const Vec start = {p[0], p[1] - height / 2.0f, p[2]};
    const Vec end = {start[0], start[1] - height * 100000.0f, start[2]};
    float drop = 0.0f;
    // Only faces whose normal points down can be the underside, and the first one hit ends the
    // search. If none is hit the drop stays 0.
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
    return TouchLadder(ladder, entity).Any();
}

// Tests the three parts of a ladder in turn and reports each one separately. CollidePolygon turns
// all of them down while the ladder is incomplete.
CollisionWorld::LadderContact CollisionWorld::TouchLadder(LadderCollider* ladder, Entity* entity)
{
    LadderContact contact;
    if (!ladder || !entity)
        return contact;
    // Cleared before the faces are tested, so the flag does not carry over from an earlier touch.
    entity->SetAtClimbTop(0);
    // Each face with its part's response, whatever the face itself stores.
    contact.climbFace = CollidePolygon(ladder, ladder->GetClimbFace(), Responses::ClimbFace, entity);
    // The climb face comes first and may move the entity onto the ladder, so the top and bottom
    // are tested from there. If both ends are hit, the bottom's cell and area stand, being set
    // last.
    contact.top = CollidePolygon(ladder, ladder->GetTopFace(), Responses::LadderTop, entity);
    contact.bottom = CollidePolygon(ladder, ladder->GetBottomFace(), Responses::LadderBottom, entity);
    return contact;
}

bool CollisionWorld::CollideSphere(SphereCollider* sphere, Entity* entity)
{
    if (!sphere || !entity)
        return false;
    EntityBody& body = entity->GetBody();
    const Vec centre = {sphere->GetPosition(0), sphere->GetPosition(1), sphere->GetPosition(2)};
    const float radius = sphere->GetRadius();
    const Vec p = PositionOf(*entity);

    // Contact distance is the sphere's radius plus the entity's own half extent: a box with a Z
    // size of 4 against a radius of 3 gives 5. With no collider of a handled type it stays 0, and
    // no distance is below that.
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
        // The direction comes from p, the position before the step back, and it decides how the
        // body is moved out. A climbing body keeps the restored x and z and shifts only in height.
        // One more than 30 degrees above the centre (dir[1] over 0.5) is pushed off sideways.
        // Others go straight out: with a reach of 5, a body 3 units along x ends at 5.
        Vec dir;
        VectorSubtract(p.data(), centre.data(), dir.data());
        NormalizeVector3(dir.data());
        if (IsClimbing(body))
            entity->SetPosition(entity->GetPosition(0), centre[1] + dir[1] * reach, entity->GetPosition(2));
        else if (dir[1] > 0.5f)
            PushOffTheTop(*entity, centre, p, reach);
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
        // The drop runs from the entity's position, not its feet, to the level of the sphere's
        // lowest point: position 6, centre 5 and radius 3 give 4.
        entity->Fall(p[1] - centre[1] + radius);
        return true;
    }
    return false;
}
