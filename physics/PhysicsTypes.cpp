/*
 * Gives the factory one creator for each physics class, so callers can build them by code through
 * untyped pointers. The world takes no arguments; the colliders unpack an argument struct field by
 * field into their constructor. Each creator returns its object as void*, so it must be cast back
 * to exactly the registered class.
 */
#include "physics/PhysicsTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "physics/BoxCollider.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/SphereCollider.h"

void RegisterPhysicsTypes(ObjectTracker& factory)
{
    RegisterType<CollisionWorld>(factory, Code::CollisionWorld, [](const void*) -> void* { return new CollisionWorld; });
    // The cast is not checked: args must point to the argument struct that belongs to this code.
    RegisterType<MeshCollider>(factory, Code::MeshCollider, [](const void* args) -> void* {
        const auto& a = *static_cast<const MeshColliderArgs*>(args);
        return new MeshCollider(a.faceCount, a.vertexCount, a.mode, a.movable, a.position, a.cell, a.subCell);
    });
    RegisterType<BoxCollider>(factory, Code::BoxCollider, [](const void* args) -> void* {
        const auto& a = *static_cast<const BoxColliderArgs*>(args);
        // The sizes go in the order X, Z, Y.
        return new BoxCollider(a.sizeX, a.sizeZ, a.sizeY, a.outward, a.mode, a.movable, a.centre, a.faceResponses,
                               a.cell, a.subCell);
    });
    RegisterType<LadderCollider>(factory, Code::LadderCollider, [](const void* args) -> void* {
        const auto& a = *static_cast<const LadderColliderArgs*>(args);
        return new LadderCollider(a.faceCount, a.vertexCount, a.mode, a.movable, a.position, a.cell, a.subCell,
                                  a.upperCell, a.upperSubCell, a.lowerCell, a.lowerSubCell);
    });
    RegisterType<SphereCollider>(factory, Code::SphereCollider, [](const void* args) -> void* {
        const auto& a = *static_cast<const SphereColliderArgs*>(args);
        return new SphereCollider(a.radius, a.mode, a.movable, a.centre, a.cell, a.subCell);
    });
}
