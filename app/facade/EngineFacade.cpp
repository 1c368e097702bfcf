/*
 * Makes engine objects through one factory link and keeps the shared services. Getters pack their
 * arguments into a struct, pass it with a type code to GetCached and return the same object from
 * then on. The New methods call the factory directly, so each call asks for another object. The
 * destructor empties the caches in a fixed order and has the factory destroy what they held.
 */
#include "app/facade/EngineFacade.h"

#include "app/factory/CreationArgs.h"

// Looks in the cache without the lock, then again under it, and only then creates. When two
// threads both find the field empty, the first to get the lock makes the service and the second
// finds it on the repeated look, so one object results.
template <class T>
T* EngineFacade::GetCached(std::atomic<T*>& field, TypeCode code, const void* args)
{
    if (T* cached = field.load())
        return cached;
    std::lock_guard<std::recursive_mutex> lock(creation);
    if (T* cached = field.load())
        return cached;
    // Nothing is cached here, so a call made before SetFactory answers null and a later call tries
    // again.
    if (!factory.Get())
        return nullptr;
    // An exception here leaves the field null and releases the lock, so the next call starts over.
    // A constructor may ask for other services but not for its own: the field is still empty, and
    // the recursive lock would let it in again.
    T* service = factory.MakeNew<T>(code, args);
    // Stored only once the object is complete, since the first look above takes no lock.
    field.store(service);
    return service;
}

void EngineFacade::SetFactory(GameObjectFactory* given)
{
    factory.Set(given);
}

bool EngineFacade::IsUnregistered(const void* object)
{
    return factory.IsUnregistered(object);
}

void EngineFacade::Destroy(void*& object)
{
    // Leaves the cached fields alone. Use it for objects from the New methods; a service destroyed
    // this way would still be handed out by its getter.
    factory.Destroy(object);
}

ViewWindow* EngineFacade::GetViewWindow(WindowHandle parent, InstanceHandle instance, std::int32_t x,
                                        std::int32_t y, std::int32_t width, std::int32_t height)
{
    // The struct lives only for this call, so nothing may keep its address. The first call's
    // values count: after one with 1024 x 768, a call with 800 x 600 returns the same window.
    WindowRectArgs args{parent, instance, x, y, width, height};
    return GetCached(window, Code::ViewWindow, &args);
}

EngineThread* EngineFacade::GetEngineThread()
{
    return GetCached(engineThread, Code::EngineThread, nullptr);
}

KeyboardDevice* EngineFacade::GetKeyboard(WindowHandle owner)
{
    WindowArgs args{owner};
    return GetCached(keyboard, Code::KeyboardDevice, &args);
}

SoundSystem* EngineFacade::GetSoundSystem(WindowHandle owner)
{
    // EngineThread::OnNotify passes null; once the service has been made, the owner is not used.
    WindowArgs args{owner};
    return GetCached(soundSystem, Code::SoundSystem, &args);
}

CollisionWorld* EngineFacade::GetCollisionWorld()
{
    return GetCached(collisionWorld, Code::CollisionWorld, nullptr);
}

Mission* EngineFacade::GetMission(WindowHandle owner, std::int32_t width, std::int32_t height)
{
    WindowSizeArgs args{owner, width, height};
    return GetCached(mission, Code::Mission, &args);
}

MotionController* EngineFacade::GetMotionController()
{
    return GetCached(motionController, Code::MotionController, nullptr);
}

TexturedRenderer* EngineFacade::GetRenderer(WindowHandle owner, std::int32_t width, std::int32_t height,
                                            Camera* camera)
{
    // The creating call's camera is the one the factory gets, so EngineThreadMain makes the camera
    // body before it asks for the renderer.
    RendererArgs args{owner, width, height, camera};
    return GetCached(renderer, Code::TexturedRenderer, &args);
}

ModelToolkit* EngineFacade::GetModelToolkit()
{
    return GetCached(toolkit, Code::ModelToolkit, nullptr);
}

SkeletalAnimator* EngineFacade::GetSkeletalAnimator()
{
    return GetCached(animator, Code::SkeletalAnimator, nullptr);
}

FreeMoveController* EngineFacade::GetFreeMoveController()
{
    return GetCached(freeMove, Code::FreeMoveController, nullptr);
}

CameraFollowBrain* EngineFacade::GetCameraFollowBrain()
{
    return GetCached(brain, Code::CameraFollowBrain, nullptr);
}

std::uint8_t* EngineFacade::NewBytes(std::uint32_t n)
{
    CountArgs args{n};
    return factory.MakeNew<std::uint8_t>(Code::Bytes, &args);
}

std::uint32_t* EngineFacade::NewWordArrayA(std::uint32_t n)
{
    // The three word arrays differ only in their type code; element type and count argument are
    // the same.
    CountArgs args{n};
    return factory.MakeNew<std::uint32_t>(Code::WordArrayA, &args);
}

std::uint32_t* EngineFacade::NewWordArrayB(std::uint32_t n)
{
    CountArgs args{n};
    return factory.MakeNew<std::uint32_t>(Code::WordArrayB, &args);
}

std::uint32_t* EngineFacade::NewWordArrayC(std::uint32_t n)
{
    CountArgs args{n};
    return factory.MakeNew<std::uint32_t>(Code::WordArrayC, &args);
}

GLCamera* EngineFacade::NewCamera()
{
    return factory.MakeNew<GLCamera>(Code::GLCamera);
}

CameraBody* EngineFacade::NewCameraBody(Camera* camera)
{
    CameraArgs args{camera};
    return factory.MakeNew<CameraBody>(Code::CameraBody, &args);
}

ActionState* EngineFacade::NewActionState()
{
    return factory.MakeNew<ActionState>(Code::ActionState);
}

ActionStep* EngineFacade::NewActionStepByIndex(std::int32_t animation, std::int32_t keyFrame,
                                               std::int32_t reachMs, std::int32_t holdMs)
{
    // Steps by index and by name are both ActionStep. The code tells the factory which struct lies
    // behind the untyped pointer, so code and struct must be changed together.
    StepByIndexArgs args{animation, keyFrame, reachMs, holdMs};
    return factory.MakeNew<ActionStep>(Code::ActionStepByIndex, &args);
}

ActionStep* EngineFacade::NewActionStepByName(const char* animation, std::int32_t keyFrame,
                                              std::int32_t reachMs, std::int32_t holdMs)
{
    StepByNameArgs args{animation, keyFrame, reachMs, holdMs};
    return factory.MakeNew<ActionStep>(Code::ActionStepByName, &args);
}

StateSound* EngineFacade::NewStateSound(std::int32_t state, std::int32_t sound, std::uint8_t repeatable)
{
    StateSoundArgs args{state, sound, repeatable};
    return factory.MakeNew<StateSound>(Code::StateSound, &args);
}

MeshCollider* EngineFacade::NewMeshCollider(std::int32_t faceCount, std::int32_t vertexCount, std::int32_t mode,
                                            std::uint8_t movable, const float* position, std::int32_t cell,
                                            std::int32_t subCell)
{
    // Filled by position. Neighbours such as faceCount and vertexCount share a type, so a swapped
    // pair would still compile.
    MeshColliderArgs args{faceCount, vertexCount, mode, movable, position, cell, subCell};
    return factory.MakeNew<MeshCollider>(Code::MeshCollider, &args);
}

BoxCollider* EngineFacade::NewBoxCollider(float sizeX, float sizeZ, float sizeY, std::uint8_t outward,
                                          std::int32_t mode, std::uint8_t movable, const float* centre,
                                          const std::int32_t* faceResponses, std::int32_t cell,
                                          std::int32_t subCell)
{
    // The sizes run X, Z, Y: a box with X 2, Y 5 and Z 3 is passed as 2, 3, 5.
    BoxColliderArgs args{sizeX, sizeZ, sizeY, outward, mode, movable, centre, faceResponses, cell, subCell};
    return factory.MakeNew<BoxCollider>(Code::BoxCollider, &args);
}

LadderCollider* EngineFacade::NewLadderCollider(std::int32_t faceCount, std::int32_t vertexCount,
                                                std::int32_t mode, std::uint8_t movable, const float* position,
                                                std::int32_t cell, std::int32_t subCell, std::int32_t upperCell,
                                                std::int32_t upperSubCell, std::int32_t lowerCell,
                                                std::int32_t lowerSubCell)
{
    LadderColliderArgs args{faceCount, vertexCount, mode,         movable,   position,    cell,
                            subCell,   upperCell,   upperSubCell, lowerCell, lowerSubCell};
    return factory.MakeNew<LadderCollider>(Code::LadderCollider, &args);
}

SphereCollider* EngineFacade::NewSphereCollider(float radius, std::int32_t mode, std::uint8_t movable,
                                                const float* centre, std::int32_t cell, std::int32_t subCell)
{
    SphereColliderArgs args{radius, mode, movable, centre, cell, subCell};
    return factory.MakeNew<SphereCollider>(Code::SphereCollider, &args);
}

PlayRunner* EngineFacade::NewPlayRunner(WindowHandle owner, float width, float height)
{
    RunnerArgs args{owner, width, height};
    return factory.MakeNew<PlayRunner>(Code::PlayRunner, &args);
}

namespace {

template <class T>
void DestroyCached(ObjectTracker* made, std::atomic<T*>& field)
{
    // Takes the old value and clears the field in one step, so the cache doesn't point to a dead
    // service. The conversion to a void pointer keeps the address.
    void* object = field.exchange(nullptr);
    if (made && object)
        made->DestroyObject(object);
}

}  // namespace

EngineFacade::~EngineFacade()
{
    ObjectTracker* made = factory.Get();
    DestroyCached(made, window);
    // Goes before the services below: the EngineThread destructor joins its thread, which may use
    // them until it ends.
    DestroyCached(made, engineThread);
    DestroyCached(made, keyboard);
    DestroyCached(made, soundSystem);
    DestroyCached(made, collisionWorld);
    DestroyCached(made, mission);
    DestroyCached(made, motionController);
    DestroyCached(made, renderer);
    DestroyCached(made, toolkit);
    DestroyCached(made, animator);
    DestroyCached(made, freeMove);
    DestroyCached(made, brain);
}
