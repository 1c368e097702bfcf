#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "app/facade/EngineInterface.h"
#include "physics/Collider.h"

class ColliderFace;
class Entity;
class LadderCollider;
class MeshCollider;
class SphereCollider;

// The colliders of one sub-cell, tested in list order, and the sub-cells of one cell. Both
// are made on the heap by whoever fills a cell; the world takes them over.
using ColliderList = std::list<Collider*>;
using SubCellMap = std::map<std::int32_t, ColliderList*>;

// The collision interface; every operation does nothing.
class CollisionWorldBase {
public:
    virtual void AddCell(std::int32_t cell, SubCellMap* subCells) {
        (void)cell;
        (void)subCells;
    }
    virtual void AddGlobal(Collider* collider) { (void)collider; }
    virtual void RemoveGlobal(Collider* collider) { (void)collider; }
    virtual void ClearGlobal() {}
    virtual void Resolve(Entity* entity) { (void)entity; }
    virtual ~CollisionWorldBase() = default;
};

// The stage's colliders by cell and sub-cell, and the global list of the colliders that move
// with the characters. An entity is tested against the globals (unless it is dead) and then
// against the list its cell and area keys name; the tests correct its position and keys.
class CollisionWorld : public CollisionWorldBase, public EngineInterface {
public:
    CollisionWorld() = default;
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;
    // Destroys every collider of every cell once, however many lists hold it; the global
    // list's colliders belong to the characters and stay.
    ~CollisionWorld() override;

    // Takes the map over unless the key has a cell already (then the map stays the caller's).
    void AddCell(std::int32_t cell, SubCellMap* subCells) override;
    // The same collider may be appended more than once.
    void AddGlobal(Collider* collider) override;
    // Removes every entry of the collider; does not destroy it.
    void RemoveGlobal(Collider* collider) override;
    // A body's volume, when it is a collider (a fighter's bounding sphere); nothing otherwise.
    void AddGlobal(BodyVolume* volume)
    {
        if (Collider* collider = AsCollider(volume))
            AddGlobal(collider);
    }
    void RemoveGlobal(BodyVolume* volume)
    {
        if (Collider* collider = AsCollider(volume))
            RemoveGlobal(collider);
    }
    void ClearGlobal() override;
    void Resolve(Entity* entity) override;

    // One collider against the entity by its kind; true for a hit.
    bool CollideByKind(Collider* collider, Entity* entity);
    // One face with its response against the entity.
    bool CollidePolygon(Collider* collider, ColliderFace* face, FaceResponse response, Entity* entity);
    bool CollideMesh(MeshCollider* mesh, Entity* entity);
    bool CollideBox(MeshCollider* box, Entity* entity) { return CollideMesh(box, entity); }
    bool CollideLadder(LadderCollider* ladder, Entity* entity);
    bool CollideSphere(SphereCollider* sphere, Entity* entity);

private:
    // Which of a ladder's faces met the entity in its ladder test.
    struct LadderContact {
        bool climbFace = false;
        bool top = false;
        bool bottom = false;
        bool Any() const { return climbFace || top || bottom; }
        // A climber on the ladder meets its climb face, or its top face near the top.
        bool Holds() const { return climbFace || top; }
    };
    LadderContact TouchLadder(LadderCollider* ladder, Entity* entity);

    void ResolveAgainstLists(Entity* entity);
    // Whether the horizontal move the entity made before its resolve began goes into a face of
    // normal n; false outside a resolve.
    bool MovedInto(const float* n) const;
    bool CollideArea(MeshCollider* area, Entity* entity);
    void WalkList(const ColliderList& list, Entity* entity, std::int32_t cell, std::int32_t area);

    std::map<std::int32_t, std::unique_ptr<SubCellMap>> cells;
    ColliderList globals;
    // While an entity is resolved: its move as the motion left it. A push by one face changes
    // the body's previous position, so a wall judges the move by this one as well: a body
    // pushed out of one wall of a corner still meets the other.
    bool resolving = false;
    float resolvingMove[3] = {0.0f, 0.0f, 0.0f};
};
