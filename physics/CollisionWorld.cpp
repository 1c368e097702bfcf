#include "physics/CollisionWorld.h"

#include <set>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/vecmath/VectorMath.h"
#include "physics/LadderCollider.h"
#include "scene/Entity.h"

CollisionWorld::~CollisionWorld()
{
    // Colliders are collected first so that one standing in several lists goes once. They
    // are handed back by address without being touched: at exit the factory may have freed
    // some already. Collider is every collider class's only base chain, so its address is
    // the address the factory keeps.
    // Lists, too, may be filed under several sub-cell keys and are freed once.
    std::vector<void*> owned;
    std::set<void*> seen;
    std::set<ColliderList*> lists;
    for (auto& [key, subCells] : cells) {
        for (auto& [subKey, list] : *subCells) {
            if (!list || !lists.insert(list).second)
                continue;
            for (Collider* collider : *list) {
                void* address = static_cast<void*>(collider);
                if (address && seen.insert(address).second)
                    owned.push_back(address);
            }
        }
    }
    for (ColliderList* list : lists)
        delete list;
    if (EngineFacade* engine = EngineFacade::Instance()) {
        for (void* address : owned)
            engine->Destroy(address);
    }
}

void CollisionWorld::AddCell(std::int32_t cell, SubCellMap* subCells)
{
    if (!subCells || cells.count(cell) != 0)
        return;
    cells.emplace(cell, std::unique_ptr<SubCellMap>(subCells));
}

void CollisionWorld::AddGlobal(Collider* collider)
{
    globals.push_back(collider);
}

void CollisionWorld::RemoveGlobal(Collider* collider)
{
    globals.remove(collider);
}

void CollisionWorld::ClearGlobal()
{
    globals.clear();
}

void CollisionWorld::Resolve(Entity* entity)
{
    if (!entity)
        return;
    resolvingMove[0] = entity->GetPosition(0) - entity->GetPreviousPosition(0);
    resolvingMove[1] = 0.0f;
    resolvingMove[2] = entity->GetPosition(2) - entity->GetPreviousPosition(2);
    NormalizeVector3(resolvingMove);
    resolving = true;
    ResolveAgainstLists(entity);
    resolving = false;
}

bool CollisionWorld::MovedInto(const float* n) const
{
    return resolving && DotProduct(n, resolvingMove) < 0.0f;
}

void CollisionWorld::ResolveAgainstLists(Entity* entity)
{
    if (!entity->IsDead()) {
        const BodyVolume* own = entity->GetBody().GetVolume();
        for (Collider* collider : globals) {
            if (collider && static_cast<const BodyVolume*>(collider) != own)
                CollideByKind(collider, entity);
        }
    }
    const std::int32_t cell = entity->GetCell();
    const std::int32_t area = entity->GetArea();
    auto subCells = cells.find(cell);
    if (subCells == cells.end())
        return;
    auto list = subCells->second->find(area);
    if (list == subCells->second->end() || !list->second)
        return;
    WalkList(*list->second, entity, cell, area);
}

// At most one ladder and one area answer; no area once a ladder has; solids always. A
// change of keys ends the walk: the entity meets its new list in the next frame.
void CollisionWorld::WalkList(const ColliderList& list, Entity* entity, std::int32_t cell, std::int32_t area)
{
    bool hitLadder = false;
    bool hitArea = false;
    bool heldByLadder = false;
    for (Collider* collider : list) {
        if (!collider)
            continue;
        if (collider->GetMode() == ColliderModes::Solid) {
            if (collider->GetKind() != ColliderKinds::Ladder) {
                CollideByKind(collider, entity);
            } else if (!hitLadder) {
                const LadderContact contact = TouchLadder(dynamic_cast<LadderCollider*>(collider), entity);
                hitLadder = contact.Any();
                heldByLadder = contact.Holds();
            }
        } else if (collider->GetMode() == ColliderModes::Area) {
            if (!hitArea && !hitLadder)
                hitArea = CollideByKind(collider, entity);
        }
        if (entity->GetCell() != cell || entity->GetArea() != area)
            break;
    }
    // A climber off the side of its ladder, or carried off its top by a walk, would climb on in
    // the air, in a list that need not hold the floors it reaches.
    if (!heldByLadder && IsClimbing(entity->GetBody()))
        entity->LeaveLadder();
}
