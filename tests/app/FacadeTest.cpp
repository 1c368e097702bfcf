/*
 * Checks that two facades can share one factory, that a facade hands back the same service on
 * repeated Get calls, and that it destroys those services through the factory. A test points the
 * facade at a local factory with SetFactory before using it, then reads the outcome from the
 * factory's LiveCount. Where services are needed, one fake class is registered under their codes.
 * Each fake appends its code to a shared list as it dies, which is how the destruction order is
 * compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/CreationArgs.h"

namespace {

// Stands in for a service class; records its construction arguments and its destruction.
struct FakeService {
    // Width and height stay 0 unless the creator passes them, which here happens just for Mission.
    explicit FakeService(int code, int width = 0, int height = 0) : code(code), width(width), height(height) {}
    ~FakeService() { order().push_back(code); }
    // The list is built on first use and outlives the single tests, so entries pile up until a
    // test clears it.
    static std::vector<int>& order()
    {
        static std::vector<int> destroyed;
        return destroyed;
    }
    int code, width, height;
};

// The facades return pointers typed as service classes, but the object behind them is a
// FakeService. Going through void* reinterprets the address unchanged, so this is valid just for
// objects made by the creators registered below.
template <class T>
FakeService* AsFake(T* service)
{
    return static_cast<FakeService*>(static_cast<void*>(service));
}

template <TypeCode C>
void RegisterFake(ObjectTracker& factory)
{
    // C is a template parameter so that the lambda can use it without a capture.
    RegisterType<FakeService>(factory, C, [](const void*) -> void* { return new FakeService(C); });
}

void RegisterAllServices(ObjectTracker& factory)
{
    RegisterFake<Code::ViewWindow>(factory);
    RegisterFake<Code::EngineThread>(factory);
    RegisterFake<Code::CollisionWorld>(factory);
    RegisterFake<Code::KeyboardDevice>(factory);
    RegisterFake<Code::SoundSystem>(factory);
    // Mission's creator reads its arguments, so it must be given a WindowSizeArgs and never null.
    // That lets a test see which call's size reached the constructor.
    RegisterType<FakeService>(factory, Code::Mission, [](const void* args) -> void* {
        const auto& a = *static_cast<const WindowSizeArgs*>(args);
        return new FakeService(Code::Mission, a.width, a.height);
    });
    RegisterFake<Code::MotionController>(factory);
    RegisterFake<Code::ModelToolkit>(factory);
    RegisterFake<Code::SkeletalAnimator>(factory);
    RegisterFake<Code::TexturedRenderer>(factory);
    RegisterFake<Code::CameraFollowBrain>(factory);
    RegisterFake<Code::FreeMoveController>(factory);
    RegisterFake<Code::SceneObject>(factory);
    RegisterFake<Code::ModelLoader>(factory);
}

TEST(Facades, GetCachesTheFirstCallsObject)
{
    GameObjectFactory factory;
    RegisterAllServices(factory);
    EngineFacade facade;
    facade.SetFactory(&factory);
    Mission* first = facade.GetMission(nullptr, 640, 480);
    // The second size is ignored: the object still says 640 by 480 and the live count stays at 1.
    Mission* second = facade.GetMission(nullptr, 800, 600);
    EXPECT_EQ(first, second);
    EXPECT_EQ(AsFake(first)->width, 640);
    EXPECT_EQ(AsFake(first)->height, 480);
    EXPECT_EQ(factory.LiveCount(), 1u);
}

TEST(Facades, DestructorDestroysTheServicesGotInFieldOrderAndLeavesTheRest)
{
    GameObjectFactory factory;
    RegisterAllServices(factory);
    FakeService::order().clear();
    // Made by the factory directly, so the facade has no field for it and must leave it alive.
    void* other = nullptr;
    {
        // The inner scope ends the facade before the factory, which must still exist to destroy
        // the services.
        EngineFacade facade;
        facade.SetFactory(&factory);
        // Got in another order than the fields'.
        facade.GetCameraFollowBrain();
        facade.GetRenderer(nullptr, 1, 1, nullptr);
        facade.GetKeyboard(nullptr);
        facade.GetViewWindow(nullptr, nullptr, 0, 0, 0, 0);
        facade.GetMission(nullptr, 1, 1);
        other = factory.CreateObject(Code::SceneObject);
    }
    EXPECT_EQ(FakeService::order(), (std::vector<int>{Code::ViewWindow, Code::KeyboardDevice, Code::Mission,
                                                      Code::TexturedRenderer, Code::CameraFollowBrain}));
    // Five services are gone and the one SceneObject is left.
    EXPECT_EQ(factory.LiveCount(), 1u);
    EXPECT_FALSE(factory.IsUnregistered(other));
    factory.DestroyObject(other);
}

TEST(Facades, EitherFacadeDestroysWhatTheOtherMade)
{
    GameObjectFactory factory;
    RegisterAllServices(factory);
    EngineFacade engine;
    ModelFacade models;
    engine.SetFactory(&factory);
    models.SetFactory(&factory);
    SceneObject* object = models.NewSceneObject(nullptr, 3);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(engine.IsUnregistered(static_cast<const void*>(object)));
    // Destroy nulls the pointer it is given, so it gets a copy. The old address stays in object
    // and serves as a lookup key only, without being dereferenced.
    void* address = object;
    engine.Destroy(address);
    EXPECT_EQ(address, nullptr);
    EXPECT_TRUE(models.IsUnregistered(static_cast<const void*>(object)));
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST(Facades, ZeroByteBlocksAreDistinctAndTracked)
{
    GameObjectFactory factory;
    EngineFacade facade;
    facade.SetFactory(&factory);
    // Blocks are tracked by address, so even empty ones need an address of their own; otherwise
    // two requests could not count as 2.
    std::uint8_t* a = facade.NewBytes(0);
    std::uint8_t* b = facade.NewBytes(0);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(factory.LiveCount(), 2u);
    facade.Destroy(a);
    facade.Destroy(b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST(Facades, ClassesTheProgramDoesNotCarryAreAbsent)
{
    GameObjectFactory factory;
    EngineFacade engine;
    ModelFacade models;
    engine.SetFactory(&factory);
    models.SetFactory(&factory);
    // No class is registered here, and CreateObject throws for such codes, yet the facades must
    // answer with null and leave nothing recorded.
    EXPECT_EQ(engine.GetSoundSystem(nullptr), nullptr);
    EXPECT_EQ(engine.NewCamera(), nullptr);
    EXPECT_EQ(models.NewModel(), nullptr);
    EXPECT_EQ(models.GetModelLoader(), nullptr);
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST(Facades, ModelLoaderIsCachedAndStaysTrackedUntilDestroyed)
{
    GameObjectFactory factory;
    RegisterAllServices(factory);
    ModelFacade models;
    models.SetFactory(&factory);
    ModelLoader* loader = models.GetModelLoader();
    EXPECT_EQ(loader, models.GetModelLoader());
    EXPECT_EQ(factory.LiveCount(), 1u);
    // The cached loader counts as one live object however often it was asked for, so one call
    // brings the count to 0.
    models.DestroyCachedLoader();
    EXPECT_EQ(factory.LiveCount(), 0u);
}

}  // namespace
