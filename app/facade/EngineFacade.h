/*
 * Declares the access point through which both threads reach the engine's objects. A factory has
 * to be set before the first Get or New call. Getters answer from an atomic field once it is
 * filled, so their arguments matter only on the call that creates the service. Objects from the
 * New methods are not cached and go back through Destroy, while the services last until the facade
 * is deleted.
 */
#pragma once

#include <atomic>
#include <mutex>

#include "app/facade/EngineInterface.h"
#include "app/facade/FactoryLink.h"

// Gets or creates the twelve engine services (each made once and cached) and makes the
// transient engine objects, all through the one factory.
class EngineFacade : public EngineInterface {
public:
    EngineFacade() = default;
    // A copy would hold the same service pointers and destroy them a second time.
    EngineFacade(const EngineFacade&) = delete;
    EngineFacade& operator=(const EngineFacade&) = delete;

    static EngineFacade* Instance();
    // Makes the process-wide facade (static initialisation does it once; tests again).
    static void CreateInstance();
    // Deletes the process-wide facade, destroying its services, and nulls the pointer.
    static void DeleteInstance();

    using EngineInterface::Destroy;
    using EngineInterface::IsUnregistered;

    void SetFactory(GameObjectFactory* factory) override;
    bool IsUnregistered(const void* object) override;
    // Takes the pointer by reference, so a typed pointer has to be copied into a void pointer
    // variable first, as EngineThreadMain does for the camera and its body.
    void Destroy(void*& object) override;

    ViewWindow* GetViewWindow(WindowHandle parent, InstanceHandle instance, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height) override;
    EngineThread* GetEngineThread() override;
    KeyboardDevice* GetKeyboard(WindowHandle window) override;
    SoundSystem* GetSoundSystem(WindowHandle window) override;
    CollisionWorld* GetCollisionWorld() override;
    Mission* GetMission(WindowHandle window, std::int32_t width, std::int32_t height) override;
    MotionController* GetMotionController() override;
    TexturedRenderer* GetRenderer(WindowHandle window, std::int32_t width, std::int32_t height,
                                  Camera* camera) override;
    ModelToolkit* GetModelToolkit() override;
    SkeletalAnimator* GetSkeletalAnimator() override;
    FreeMoveController* GetFreeMoveController() override;
    CameraFollowBrain* GetCameraFollowBrain() override;

    std::uint8_t* NewBytes(std::uint32_t n) override;
    std::uint32_t* NewWordArrayA(std::uint32_t n) override;
    std::uint32_t* NewWordArrayB(std::uint32_t n) override;
    std::uint32_t* NewWordArrayC(std::uint32_t n) override;
    GLCamera* NewCamera() override;
    CameraBody* NewCameraBody(Camera* camera) override;
    ActionState* NewActionState() override;
    ActionStep* NewActionStepByIndex(std::int32_t animation, std::int32_t keyFrame, std::int32_t reachMs,
                                     std::int32_t holdMs) override;
    ActionStep* NewActionStepByName(const char* animation, std::int32_t keyFrame, std::int32_t reachMs,
                                    std::int32_t holdMs) override;
    StateSound* NewStateSound(std::int32_t state, std::int32_t sound, std::uint8_t repeatable) override;
    MeshCollider* NewMeshCollider(std::int32_t faceCount, std::int32_t vertexCount, std::int32_t mode,
                                  std::uint8_t movable, const float* position, std::int32_t cell,
                                  std::int32_t subCell) override;
    // Both centre and faceResponses go to the factory as bare pointers, without a length.
    BoxCollider* NewBoxCollider(float sizeX, float sizeZ, float sizeY, std::uint8_t outward, std::int32_t mode,
                                std::uint8_t movable, const float* centre, const std::int32_t* faceResponses,
                                std::int32_t cell, std::int32_t subCell) override;
    // The upper and lower cells are four plain integers in a row, so the compiler doesn't notice a
    // wrong order.
    LadderCollider* NewLadderCollider(std::int32_t faceCount, std::int32_t vertexCount, std::int32_t mode,
                                      std::uint8_t movable, const float* position, std::int32_t cell,
                                      std::int32_t subCell, std::int32_t upperCell, std::int32_t upperSubCell,
                                      std::int32_t lowerCell, std::int32_t lowerSubCell) override;
    SphereCollider* NewSphereCollider(float radius, std::int32_t mode, std::uint8_t movable, const float* centre,
                                      std::int32_t cell, std::int32_t subCell) override;
    PlayRunner* NewPlayRunner(WindowHandle window, float width, float height) override;

    // Destroys the cached services in field order.
    ~EngineFacade() override;

private:
    // The args pointer must lead to the struct that the creation function for this code expects,
    // or be null when it takes none. The compiler can't catch a wrong pairing.
    template <class T>
    T* GetCached(std::atomic<T*>& field, TypeCode code, const void* args);

    // Services are first got from either thread, so creation is serialised and the caches
    // are atomic. Recursive: a service's constructor may ask for another one.
    std::recursive_mutex creation;
    // Null means not made yet. The engine thread stands ahead of the services it uses, so a new
    // service belongs after it, both here and in the destructor's list.
    std::atomic<ViewWindow*> window{nullptr};
    std::atomic<EngineThread*> engineThread{nullptr};
    std::atomic<KeyboardDevice*> keyboard{nullptr};
    std::atomic<SoundSystem*> soundSystem{nullptr};
    std::atomic<CollisionWorld*> collisionWorld{nullptr};
    std::atomic<Mission*> mission{nullptr};
    std::atomic<MotionController*> motionController{nullptr};
    std::atomic<TexturedRenderer*> renderer{nullptr};
    std::atomic<ModelToolkit*> toolkit{nullptr};
    std::atomic<SkeletalAnimator*> animator{nullptr};
    std::atomic<FreeMoveController*> freeMove{nullptr};
    std::atomic<CameraFollowBrain*> brain{nullptr};
    // Still alive while the destructor's body runs, because members are destroyed after it; the
    // body needs the link to destroy the services.
    FactoryLink factory;
};
