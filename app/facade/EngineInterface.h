/*
 * Gives the engine services and engine objects one virtual surface that a class can inherit
 * without supplying any of it. Release and lookup work in two stages: the typed templates turn a
 * pointer of any class into the address the tracker records, then pass it to the virtual
 * void-pointer forms, which an implementing class overrides. A subclass that overrides Destroy or
 * IsUnregistered hides the templates of the same name unless it brings them back with using
 * declarations.
 */
#pragma once

#include <cstdint>

#include "app/facade/ServiceTypes.h"
#include "app/factory/GameObjectFactory.h"
#include "platform/Handles.h"

// The engine services and transient engine objects. Every operation has a do-nothing
// default; EngineFacade overrides them all, other classes carry it only as a base.
class EngineInterface {
public:
    virtual void SetFactory(GameObjectFactory*) {}
    // True means that no tracker knows the address, which matches what FactoryLink reports before
    // a factory is set.
    virtual bool IsUnregistered(const void*) { return true; }
    // The pointer comes by reference so that an override can null the caller's copy; this default
    // leaves it as it was.
    virtual void Destroy(void*& object) { (void)object; }

    virtual ViewWindow* GetViewWindow(WindowHandle, InstanceHandle, std::int32_t, std::int32_t,
                                      std::int32_t, std::int32_t) { return nullptr; }
    virtual EngineThread* GetEngineThread() { return nullptr; }
    virtual KeyboardDevice* GetKeyboard(WindowHandle) { return nullptr; }
    virtual SoundSystem* GetSoundSystem(WindowHandle) { return nullptr; }
    virtual CollisionWorld* GetCollisionWorld() { return nullptr; }
    virtual Mission* GetMission(WindowHandle, std::int32_t, std::int32_t) { return nullptr; }
    virtual MotionController* GetMotionController() { return nullptr; }
    virtual TexturedRenderer* GetRenderer(WindowHandle, std::int32_t, std::int32_t, Camera*) { return nullptr; }
    virtual ModelToolkit* GetModelToolkit() { return nullptr; }
    virtual SkeletalAnimator* GetSkeletalAnimator() { return nullptr; }
    virtual FreeMoveController* GetFreeMoveController() { return nullptr; }
    virtual CameraFollowBrain* GetCameraFollowBrain() { return nullptr; }

    virtual std::uint8_t* NewBytes(std::uint32_t) { return nullptr; }
    virtual std::uint32_t* NewWordArrayA(std::uint32_t) { return nullptr; }
    virtual std::uint32_t* NewWordArrayB(std::uint32_t) { return nullptr; }
    virtual std::uint32_t* NewWordArrayC(std::uint32_t) { return nullptr; }
    virtual GLCamera* NewCamera() { return nullptr; }
    virtual CameraBody* NewCameraBody(Camera*) { return nullptr; }
    virtual ActionState* NewActionState() { return nullptr; }
    virtual ActionStep* NewActionStepByIndex(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return nullptr; }
    virtual ActionStep* NewActionStepByName(const char*, std::int32_t, std::int32_t, std::int32_t) { return nullptr; }
    virtual StateSound* NewStateSound(std::int32_t, std::int32_t, std::uint8_t) { return nullptr; }
    virtual MeshCollider* NewMeshCollider(std::int32_t, std::int32_t, std::int32_t, std::uint8_t, const float*,
                                          std::int32_t, std::int32_t) { return nullptr; }
    virtual BoxCollider* NewBoxCollider(float, float, float, std::uint8_t, std::int32_t, std::uint8_t,
                                        const float*, const std::int32_t*, std::int32_t, std::int32_t) { return nullptr; }
    virtual LadderCollider* NewLadderCollider(std::int32_t, std::int32_t, std::int32_t, std::uint8_t, const float*,
                                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                              std::int32_t) { return nullptr; }
    virtual SphereCollider* NewSphereCollider(float, std::int32_t, std::uint8_t, const float*, std::int32_t,
                                              std::int32_t) { return nullptr; }
    virtual PlayRunner* NewPlayRunner(WindowHandle, float, float) { return nullptr; }

    virtual ~EngineInterface() = default;

    // Typed forms: destroy an object held through any of its classes and null the pointer.
    template <class T>
    void Destroy(T*& object)
    {
        // Tracker records are keyed by the address of the complete object. If a polymorphic base
        // sits 8 bytes into an object at 0x1000, the caller holds 0x1008 and this yields 0x1000.
        // The object must still be alive, because its run-time type is read; null stays null.
        void* address = const_cast<void*>(TrackedAddress(object));
        // A void pointer variable fits both overloads equally well and the non-template wins the
        // tie, so this reaches the virtual form and not this template again.
        Destroy(address);
        // An override can only null the local address, so the caller's typed pointer is cleared
        // separately.
        object = nullptr;
    }
    template <class T>
    bool IsUnregistered(T* object)
    {
        return IsUnregistered(TrackedAddress(object));
    }
};
