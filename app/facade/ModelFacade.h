/*
 * Declares the concrete model facade: a loader made on first use and then kept, and New methods
 * that ask for a fresh object at each call. All of them go through the FactoryLink member, so
 * SetFactory must run before the first creation. The using declarations keep the typed Destroy and
 * IsUnregistered templates visible, which the overrides of the same names would otherwise hide.
 */
#pragma once

#include <atomic>
#include <mutex>

#include "app/facade/ModelInterface.h"
#include "app/facade/FactoryLink.h"

// Gets or creates the one model loader and makes model elements, scene objects, actors,
// controllers, the melee brain and the scripted runners, all through the one factory.
class ModelFacade : public ModelInterface {
public:
    ModelFacade() = default;
    // A copy would hold the same cached loader as its source, so copying is ruled out.
    ModelFacade(const ModelFacade&) = delete;
    ModelFacade& operator=(const ModelFacade&) = delete;

    // Gives null to a caller whose static initialisation runs before that of the shared instance.
    static ModelFacade* Instance();

    using ModelInterface::Destroy;
    using ModelInterface::IsUnregistered;

    void SetFactory(GameObjectFactory* factory) override;
    bool IsUnregistered(const void* object) override;
    void Destroy(void*& object) override;
    ModelLoader* GetModelLoader() override;

    RecordFile* NewRecordFile(const char* path, std::int32_t mode) override;
    Model* NewModel() override;
    Vertex* NewVertex() override;
    Face* NewFace() override;
    Polygon* NewPolygon() override;
    Edge* NewEdge() override;
    Skeleton* NewSkeleton() override;
    Bone* NewBone() override;
    Animation* NewAnimation() override;
    Keyframe* NewKeyframe() override;
    BoneKey* NewBoneKey() override;
    Joint* NewJoint() override;
    PolygonSwitch* NewPolygonSwitch(Polygon* base) override;
    PolygonVariant* NewPolygonVariant(Polygon* polygon) override;
    Texture* NewTexture() override;
    SceneObject* NewSceneObject(Model* model, std::int32_t kind) override;
    PlayerActor* NewPlayerActor(Model* model, std::int32_t kind) override;
    EnemyActor* NewEnemyActor(Model* model, std::int32_t kind) override;
    MonsterActor* NewMonsterActor(Model* model, std::int32_t kind) override;
    FighterController* NewFighterController() override;
    CommandedFighterController* NewCommandedFighterController() override;
    MeleeBrain* NewMeleeBrain() override;
    SplashRunner* NewSplashRunner(WindowHandle window, float width, float height) override;
    OpeningRunner* NewOpeningRunner(WindowHandle window, float width, float height) override;
    SceneOneRunner* NewSceneOneRunner(WindowHandle window, float width, float height) override;
    MissionTitleRunner* NewMissionTitleRunner(WindowHandle window, float width, float height) override;
    EndingRunner* NewEndingRunner(WindowHandle window, float width, float height) override;

    // Destroys the cached loader now (a test that replaces the factory does this first).
    void DestroyCachedLoader();

    // The linked tracker must still exist here, as the cached loader is handed back to it.
    ~ModelFacade() override;

private:

    // Held only by GetModelLoader while it makes the loader; the New methods don't take it.
    std::recursive_mutex creation;
    // Atomic because GetModelLoader first reads it without the lock. Null means not made yet, or
    // already destroyed.
    std::atomic<ModelLoader*> loader{nullptr};
    FactoryLink factory;
};
