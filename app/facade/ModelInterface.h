/*
 * Sets out the model side of object creation as virtual functions with harmless defaults, next to
 * typed helpers for release and lookup. Callers use the helpers with the pointer type they hold;
 * these work out the tracked address and call the virtual void-pointer forms. With the defaults
 * alone nothing is made, and each lookup answers that the object is unregistered.
 */
#pragma once

#include <cstdint>

#include "app/facade/ServiceTypes.h"
#include "app/factory/GameObjectFactory.h"
#include "platform/Handles.h"

// The model loader, model elements, scene objects, controllers and runners. Every operation
// has a do-nothing default; ModelFacade overrides them all.
class ModelInterface {
public:
    virtual void SetFactory(GameObjectFactory*) {}
    virtual bool IsUnregistered(const void*) { return true; }
    // Does not null the pointer; the typed form below does that itself after the call.
    virtual void Destroy(void*& object) { (void)object; }
    virtual ModelLoader* GetModelLoader() { return nullptr; }

    virtual RecordFile* NewRecordFile(const char*, std::int32_t) { return nullptr; }
    virtual Model* NewModel() { return nullptr; }
    virtual Vertex* NewVertex() { return nullptr; }
    virtual Face* NewFace() { return nullptr; }
    virtual Polygon* NewPolygon() { return nullptr; }
    virtual Edge* NewEdge() { return nullptr; }
    virtual Skeleton* NewSkeleton() { return nullptr; }
    virtual Bone* NewBone() { return nullptr; }
    virtual Animation* NewAnimation() { return nullptr; }
    virtual Keyframe* NewKeyframe() { return nullptr; }
    virtual BoneKey* NewBoneKey() { return nullptr; }
    virtual Joint* NewJoint() { return nullptr; }
    virtual PolygonSwitch* NewPolygonSwitch(Polygon*) { return nullptr; }
    virtual PolygonVariant* NewPolygonVariant(Polygon*) { return nullptr; }
    virtual Texture* NewTexture() { return nullptr; }
    virtual SceneObject* NewSceneObject(Model*, std::int32_t) { return nullptr; }
    virtual PlayerActor* NewPlayerActor(Model*, std::int32_t) { return nullptr; }
    virtual EnemyActor* NewEnemyActor(Model*, std::int32_t) { return nullptr; }
    virtual MonsterActor* NewMonsterActor(Model*, std::int32_t) { return nullptr; }
    virtual FighterController* NewFighterController() { return nullptr; }
    virtual CommandedFighterController* NewCommandedFighterController() { return nullptr; }
    virtual MeleeBrain* NewMeleeBrain() { return nullptr; }
    virtual SplashRunner* NewSplashRunner(WindowHandle, float, float) { return nullptr; }
    virtual OpeningRunner* NewOpeningRunner(WindowHandle, float, float) { return nullptr; }
    virtual SceneOneRunner* NewSceneOneRunner(WindowHandle, float, float) { return nullptr; }
    virtual MissionTitleRunner* NewMissionTitleRunner(WindowHandle, float, float) { return nullptr; }
    virtual EndingRunner* NewEndingRunner(WindowHandle, float, float) { return nullptr; }

    virtual ~ModelInterface() = default;

    template <class T>
    void Destroy(T*& object)
    {
        // For a class with virtual functions this is the start of the whole object, whichever base
        // the pointer names. For any other class it is the pointer unchanged, so that must already
        // equal the recorded address. T has to be a complete type here, since the choice depends
        // on whether it is polymorphic.
        void* address = const_cast<void*>(TrackedAddress(object));
        Destroy(address);
        object = nullptr;
    }
    template <class T>
    bool IsUnregistered(T* object)
    {
        // The const void pointer selects the virtual overload. Passing the typed pointer on would
        // call this template again without end.
        return IsUnregistered(TrackedAddress(object));
    }
};
