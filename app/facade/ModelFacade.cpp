#include "app/facade/ModelFacade.h"

#include "app/factory/CreationArgs.h"

template <class T>
T* ModelFacade::MakeNew(TypeCode code, const void* args)
{
    ObjectTracker* made = factory.load();
    if (!made)
        throw MemoryAllocateException();
    // A class the program does not carry is absent rather than a failed creation.
    if (!made->IsRegistered(code))
        return nullptr;
    return static_cast<T*>(made->CreateObject(code, args));
}

void ModelFacade::SetFactory(GameObjectFactory* given)
{
    factory.store(given);
}

bool ModelFacade::IsUnregistered(const void* object)
{
    ObjectTracker* made = factory.load();
    return !made || made->IsUnregistered(object);
}

void ModelFacade::Destroy(void*& object)
{
    if (ObjectTracker* made = factory.load())
        made->DestroyObject(object);
    object = nullptr;
}

ModelLoader* ModelFacade::GetModelLoader()
{
    if (ModelLoader* cached = loader.load())
        return cached;
    std::lock_guard<std::recursive_mutex> lock(creation);
    if (ModelLoader* cached = loader.load())
        return cached;
    ModelLoader* made = MakeNew<ModelLoader>(Code::ModelLoader);
    loader.store(made);
    return made;
}

RecordFile* ModelFacade::NewRecordFile(const char* path, std::int32_t mode)
{
    RecordFileArgs args{path, mode};
    return MakeNew<RecordFile>(Code::RecordFile, &args);
}

Model* ModelFacade::NewModel() { return MakeNew<Model>(Code::Model); }
Vertex* ModelFacade::NewVertex() { return MakeNew<Vertex>(Code::Vertex); }
Face* ModelFacade::NewFace() { return MakeNew<Face>(Code::Face); }
Polygon* ModelFacade::NewPolygon() { return MakeNew<Polygon>(Code::Polygon); }
Edge* ModelFacade::NewEdge() { return MakeNew<Edge>(Code::Edge); }
Skeleton* ModelFacade::NewSkeleton() { return MakeNew<Skeleton>(Code::Skeleton); }
Bone* ModelFacade::NewBone() { return MakeNew<Bone>(Code::Bone); }
Animation* ModelFacade::NewAnimation() { return MakeNew<Animation>(Code::Animation); }
Keyframe* ModelFacade::NewKeyframe() { return MakeNew<Keyframe>(Code::Keyframe); }
BoneKey* ModelFacade::NewBoneKey() { return MakeNew<BoneKey>(Code::BoneKey); }
Joint* ModelFacade::NewJoint() { return MakeNew<Joint>(Code::Joint); }
Texture* ModelFacade::NewTexture() { return MakeNew<Texture>(Code::Texture); }

PolygonSwitch* ModelFacade::NewPolygonSwitch(Polygon* base)
{
    PolygonArgs args{base};
    return MakeNew<PolygonSwitch>(Code::PolygonSwitch, &args);
}

PolygonVariant* ModelFacade::NewPolygonVariant(Polygon* polygon)
{
    PolygonArgs args{polygon};
    return MakeNew<PolygonVariant>(Code::PolygonVariant, &args);
}

SceneObject* ModelFacade::NewSceneObject(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return MakeNew<SceneObject>(Code::SceneObject, &args);
}

PlayerActor* ModelFacade::NewPlayerActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return MakeNew<PlayerActor>(Code::PlayerActor, &args);
}

EnemyActor* ModelFacade::NewEnemyActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return MakeNew<EnemyActor>(Code::EnemyActor, &args);
}

MonsterActor* ModelFacade::NewMonsterActor(Model* model, std::int32_t kind)
{
    ModelKindArgs args{model, kind};
    return MakeNew<MonsterActor>(Code::MonsterActor, &args);
}

FighterController* ModelFacade::NewFighterController()
{
    return MakeNew<FighterController>(Code::FighterController);
}

CommandedFighterController* ModelFacade::NewCommandedFighterController()
{
    return MakeNew<CommandedFighterController>(Code::CommandedFighterController);
}

MeleeBrain* ModelFacade::NewMeleeBrain() { return MakeNew<MeleeBrain>(Code::MeleeBrain); }

SplashRunner* ModelFacade::NewSplashRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return MakeNew<SplashRunner>(Code::SplashRunner, &args);
}

OpeningRunner* ModelFacade::NewOpeningRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return MakeNew<OpeningRunner>(Code::OpeningRunner, &args);
}

SceneOneRunner* ModelFacade::NewSceneOneRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return MakeNew<SceneOneRunner>(Code::SceneOneRunner, &args);
}

MissionTitleRunner* ModelFacade::NewMissionTitleRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return MakeNew<MissionTitleRunner>(Code::MissionTitleRunner, &args);
}

EndingRunner* ModelFacade::NewEndingRunner(WindowHandle window, float width, float height)
{
    RunnerArgs args{window, width, height};
    return MakeNew<EndingRunner>(Code::EndingRunner, &args);
}

ModelFacade::~ModelFacade()
{
    DestroyCachedLoader();
}

void ModelFacade::DestroyCachedLoader()
{
    void* object = loader.exchange(nullptr);
    if (ObjectTracker* made = factory.load(); made && object)
        made->DestroyObject(object);
}
