/*
 * Forwards creation, lookup and destruction to the linked factory and adds a cache for the one
 * model loader. SetFactory has to come first: until then the New methods throw
 * MemoryAllocateException and every address counts as unregistered. Each New method picks a type
 * code, packs its arguments into the matching struct if it has any, and returns null when no class
 * is registered for that code. The tracker keeps a record of each result, so objects are released
 * through Destroy and not with a plain delete.
 */
#include "app/facade/ModelFacade.h"

#include "app/factory/CreationArgs.h"

void ModelFacade::SetFactory(GameObjectFactory* given)
{
    // The cached loader isn't touched here, so after a switch GetModelLoader keeps returning the
    // one made through the previous factory until DestroyCachedLoader clears it.
    factory.Set(given);
}

bool ModelFacade::IsUnregistered(const void* object)
{
    return factory.IsUnregistered(object);
}

void ModelFacade::Destroy(void*& object)
{
    factory.Destroy(object);
}

ModelLoader* ModelFacade::GetModelLoader()
{
    // Once the loader is stored, later calls end here without taking the lock.
    if (ModelLoader* cached = loader.load())
        return cached;
    // The mutex is recursive, so a loader constructor that comes back into GetModelLoader on the
    // same thread doesn't block on itself.
    std::lock_guard<std::recursive_mutex> lock(creation);
    // Another thread may have stored the loader while this one waited; without the second look
    // both would make one.
    if (ModelLoader* cached = loader.load())
        return cached;
    // If this throws, the lock is released and the cache stays empty. A null for an unregistered
    // class is stored as null, so in both cases the next call tries again.
    ModelLoader* made = factory.MakeNew<ModelLoader>(Code::ModelLoader);
    loader.store(made);
    return made;
}

RecordFile* ModelFacade::NewRecordFile(const char* path, std::int32_t mode)
{
    // The struct is gone once this method returns, so the creation function has to read it during
    // the call.
    RecordFileArgs args{path, mode};
    return factory.MakeNew<RecordFile>(Code::RecordFile, &args);
}

// These codes take no arguments, so their creation functions receive a null args pointer.
Model* ModelFacade::NewModel() { return factory.MakeNew<Model>(Code::Model); }
Vertex* ModelFacade::NewVertex() { return factory.MakeNew<Vertex>(Code::Vertex); }
Face* ModelFacade::NewFace() { return factory.MakeNew<Face>(Code::Face); }
Polygon* ModelFacade::NewPolygon() { return factory.MakeNew<Polygon>(Code::Polygon); }
Edge* ModelFacade::NewEdge() { return factory.MakeNew<Edge>(Code::Edge); }
Skeleton* ModelFacade::NewSkeleton() { return factory.MakeNew<Skeleton>(Code::Skeleton); }
Bone* ModelFacade::NewBone() { return factory.MakeNew<Bone>(Code::Bone); }
Animation* ModelFacade::NewAnimation() { return factory.MakeNew<Animation>(Code::Animation); }
Keyframe* ModelFacade::NewKeyframe() { return factory.MakeNew<Keyframe>(Code::Keyframe); }
BoneKey* ModelFacade::NewBoneKey() { return factory.MakeNew<BoneKey>(Code::BoneKey); }
Joint* ModelFacade::NewJoint() { return factory.MakeNew<Joint>(Code::Joint); }
Texture* ModelFacade::NewTexture() { return factory.MakeNew<Texture>(Code::Texture); }

PolygonSwitch* ModelFacade::NewPolygonSwitch(Polygon* base)
{
    PolygonArgs args{base};
    return factory.MakeNew<PolygonSwitch>(Code::PolygonSwitch, &args);
}

PolygonVariant* ModelFacade::NewPolygonVariant(Polygon* polygon)
{
    PolygonArgs args{polygon};
    return factory.MakeNew<PolygonVariant>(Code::PolygonVariant, &args);
}

SceneObject* ModelFacade::NewSceneObject(Model* model, std::int32_t kind)
{
    // The type code and the template argument must name the same class, here and in the other New
    // methods: MakeNew casts the factory's void pointer to T without a check.
    ModelKindArgs args{model, kind};
    return factory.MakeNew<SceneObject>(Code::SceneObject, &args);
}

PlayerActor* ModelFacade::NewPlayerActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return factory.MakeNew<PlayerActor>(Code::PlayerActor, &args);
}

EnemyActor* ModelFacade::NewEnemyActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return factory.MakeNew<EnemyActor>(Code::EnemyActor, &args);
}

MonsterActor* ModelFacade::NewMonsterActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return factory.MakeNew<MonsterActor>(Code::MonsterActor, &args);
}

FighterController* ModelFacade::NewFighterController()
{
    return factory.MakeNew<FighterController>(Code::FighterController);
}

CommandedFighterController* ModelFacade::NewCommandedFighterController()
{
    return factory.MakeNew<CommandedFighterController>(Code::CommandedFighterController);
}

MeleeBrain* ModelFacade::NewMeleeBrain() { return factory.MakeNew<MeleeBrain>(Code::MeleeBrain); }

SplashRunner* ModelFacade::NewSplashRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return factory.MakeNew<SplashRunner>(Code::SplashRunner, &args);
}

OpeningRunner* ModelFacade::NewOpeningRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return factory.MakeNew<OpeningRunner>(Code::OpeningRunner, &args);
}

SceneOneRunner* ModelFacade::NewSceneOneRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return factory.MakeNew<SceneOneRunner>(Code::SceneOneRunner, &args);
}

MissionTitleRunner* ModelFacade::NewMissionTitleRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return factory.MakeNew<MissionTitleRunner>(Code::MissionTitleRunner, &args);
}

EndingRunner* ModelFacade::NewEndingRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return factory.MakeNew<EndingRunner>(Code::EndingRunner, &args);
}

ModelFacade::~ModelFacade()
{
    // Done in the destructor body, while the loader and factory members still exist.
    DestroyCachedLoader();
}

void ModelFacade::DestroyCachedLoader()
{
    // The pointer is taken out in one atomic step, so of two callers only one gets it.
    // GetModelLoader makes a new loader afterwards.
    void* object = loader.exchange(nullptr);
    if (ObjectTracker* made = factory.Get(); made && object)
        made->DestroyObject(object);
}
