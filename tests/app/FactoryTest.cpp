/*
 * Exercises the factory's cycle of registering a creator, creating, tracking and destroying by
 * type code, and then the walk its destructor makes over objects still alive. The test classes
 * write a name to a global log when they are destroyed, and the log is compared with what should
 * have died. The fixture empties the log before each test; tests that loop over cases empty it
 * again themselves. Nested creation also relies on two globals that must be set before the outer
 * object is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"

namespace {

// Counts destructions by a name, so the tests see which objects a walk really deleted.
std::vector<std::string> destroyed;

struct Probe {
    explicit Probe(std::string name) : name(std::move(name)) {}
    ~Probe() { destroyed.push_back(name); }
    std::string name;
};

// Throws an int so that the test can tell the constructor's own exception from the factory's
// MemoryAllocateException.
struct Throwing {
    Throwing() { throw 42; }
};

template <TypeCode C>
void RegisterProbe(ObjectTracker& factory)
{
    // The name is the code in decimal, so a log entry "22" means that a Probe made under code 22
    // died.
    RegisterType<Probe>(factory, C, [](const void*) -> void* { return new Probe(std::to_string(C)); });
}

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed.clear(); }
};

TEST_F(FactoryTest, CreatesTracksAndDestroysByCode)
{
    GameObjectFactory factory;
    RegisterProbe<Code::SceneObject>(factory);
    void* object = factory.CreateObject(Code::SceneObject);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(factory.IsUnregistered(object));
    EXPECT_EQ(static_cast<Probe*>(object)->name, "1016");

    // The pointer is passed by reference: the factory deletes the object, drops its record and
    // nulls the caller's variable.
    factory.DestroyObject(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(destroyed, std::vector<std::string>{"1016"});
    EXPECT_EQ(factory.LiveCount(), 0u);

    void* unknown = &factory;
    factory.DestroyObject(unknown);  // not made by the factory: only nulled
    EXPECT_EQ(unknown, nullptr);
    void* none = nullptr;
    factory.DestroyObject(none);
    EXPECT_TRUE(factory.IsUnregistered(nullptr));
    // Still 1, because neither the foreign pointer nor the null one led to a deletion.
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(FactoryTest, CodesOutsideTheTableOrWithoutAClassThrowAndRecordNothing)
{
    GameObjectFactory factory;
    RegisterProbe<27>(factory);   // ignored: not a code of the table
    RegisterProbe<999>(factory);  // ignored
    // 27 and 999 must throw although a registration was tried for them, while Mission and
    // CollisionWorld throw because no class was registered. The braces give the list elements one
    // common type, which the loop needs.
    for (TypeCode code : {TypeCode{27}, TypeCode{999}, TypeCode{1028}, Code::Mission, Code::CollisionWorld})
        EXPECT_THROW(factory.CreateObject(code), MemoryAllocateException) << code;
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST_F(FactoryTest, ThrowingConstructorPassesThroughAndRecordsNothing)
{
    GameObjectFactory factory;
    RegisterType<Throwing>(factory, Code::Model, [](const void*) -> void* { return new Throwing; });
    RegisterType<Throwing>(factory, Code::CollisionWorld, [](const void*) -> void* { return new Throwing; });
    // The int must arrive unchanged, not turned into the factory's own exception, and the object
    // that was never finished must not be counted.
    EXPECT_THROW(factory.CreateObject(Code::Model), int);
    EXPECT_THROW(factory.CreateObject(Code::CollisionWorld), int);
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST_F(FactoryTest, RawBlocksOfEveryCodeAreDistinctTrackedBlocks)
{
    GameObjectFactory factory;
    std::vector<void*> blocks;
    for (TypeCode code : {Code::Bytes, Code::WordArrayA, Code::WordArrayB, Code::WordArrayC}) {
        // Zero is included because an empty block must still have its own address. With four codes
        // and three counts, twelve blocks are alive together.
        for (std::uint32_t n : {0u, 1u, 64u}) {
            CountArgs args{n};
            void* block = factory.CreateObject(code, &args);
            ASSERT_NE(block, nullptr);
            // The count means bytes for Bytes and four-byte words for the others, so with n = 64
            // the last byte is at 63 or 255. For n = 0 there is no last byte and the index would
            // wrap around.
            if (n > 0)
                static_cast<std::uint8_t*>(block)[(code == Code::Bytes ? n : 4 * n) - 1] = 0xAB;  // writable
            // Comparing addresses proves something only while the earlier blocks are alive, since
            // a freed address may be handed out again.
            for (void* other : blocks)
                EXPECT_NE(block, other);
            blocks.push_back(block);
        }
    }
    EXPECT_EQ(factory.LiveCount(), blocks.size());
    // Iterates by reference to pass the stored pointers themselves, which DestroyObject nulls.
    for (void*& block : blocks)
        factory.DestroyObject(block);
    EXPECT_EQ(factory.LiveCount(), 0u);
}

TEST_F(FactoryTest, ExitWalkDestroysOnlyTheTrackersOwnCodes)
{
    // The success line is expected only when nothing was left. A leftover MeshCollider is
    // destroyed by the walk and still suppresses the line; a leftover SceneObject is neither
    // destroyed nor reported by it. In the mixed case two of four objects die.
    const struct {
        std::vector<TypeCode> leftovers;
        std::vector<std::string> expectDestroyed;
        bool expectLine;
    } cases[] = {
        {{}, {}, true},
        {{Code::MeshCollider}, {"22"}, false},
        {{Code::SceneObject}, {}, false},
        {{Code::MeshCollider, Code::SceneObject, Code::Mission, Code::CameraBody},
         {"22", "17"},
         false},
    };
    for (const auto& c : cases) {
        destroyed.clear();
        testing::internal::CaptureStdout();
        {
            // Held by pointer so that the test picks the moment of the walk and can look at the
            // leftovers afterwards.
            auto* factory = new GameObjectFactory;
            RegisterProbe<Code::MeshCollider>(*factory);
            RegisterProbe<Code::SceneObject>(*factory);
            RegisterProbe<Code::Mission>(*factory);
            RegisterProbe<Code::CameraBody>(*factory);
            std::vector<void*> kept;
            for (TypeCode code : c.leftovers)
                kept.push_back(factory->CreateObject(code));
            delete factory;
            for (std::size_t i = 0; i < kept.size(); ++i) {  // free what the walk left alone
                // Pointers of codes the tracker destroys are dangling by now, and deleting them
                // again would be a double free.
                if (!IsTrackerDestroyed(c.leftovers[i])) {
                    // This clean-up also runs Probe's destructor, which adds to the log. Cutting
                    // the log back to its former size keeps only the walk's deletions.
                    const auto before = destroyed.size();
                    delete static_cast<Probe*>(kept[i]);
                    destroyed.resize(before);
                }
            }
        }
        const std::string out = testing::internal::GetCapturedStdout();
        // Sorted copies are compared, so the order of the walk is not fixed by this test.
        std::vector<std::string> sortedActual = destroyed, sortedExpected = c.expectDestroyed;
        std::sort(sortedActual.begin(), sortedActual.end());
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(sortedActual, sortedExpected);
        EXPECT_EQ(out, c.expectLine ? "very good! no missing memory block!\n" : "");
    }
}

// A leftover whose destructor hands another leftover back must not break the walk.
struct Owner {
    ObjectTracker* factory;
    void* child;
    ~Owner()
    {
        // Runs in the middle of the walk and changes the very records being walked. If the child
        // was already deleted, its address is no longer registered and the call merely nulls the
        // pointer.
        factory->DestroyObject(child);
        destroyed.push_back("owner");
    }
};

TEST_F(FactoryTest, ExitWalkSurvivesDestructorsThatDestroyOtherObjects)
{
    auto* factory = new GameObjectFactory;
    RegisterProbe<Code::SphereCollider>(*factory);
    // The empty braces set both pointers to null until the loop below fills them in.
    RegisterType<Owner>(*factory, Code::CollisionWorld, [](const void*) -> void* { return new Owner{}; });
    // Eight pairs give sixteen leftovers, so the walk has many records left when an owner removes
    // one.
    for (int i = 0; i < 8; ++i) {
        void* child = factory->CreateObject(Code::SphereCollider);
        auto* owner = static_cast<Owner*>(factory->CreateObject(Code::CollisionWorld));
        owner->factory = factory;
        owner->child = child;
    }
    delete factory;
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "owner"), 8);
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "25"), 8);  // each exactly once
}

// A constructor that asks the factory for another object, as services do for their parts.
ObjectTracker* nestingFactory = nullptr;
// The code that Outer's constructor asks for; set together with nestingFactory before an Outer is
// created.
TypeCode nestedCode = 0;

struct Inner {
    ~Inner() { destroyed.push_back("inner"); }
    // Makes Inner larger than Outer's single pointer, so the two types differ in size as well as
    // in destructor.
    char payload[40] = {};
};

struct Outer {
    // Calls back into CreateObject while the call for the outer object is still running. The inner
    // object is thus recorded before the outer address can be, and a deleter remembered in one
    // shared place would get mixed up.
    Outer() : inner(nestingFactory->CreateObject(nestedCode)) {}
    // Does not destroy inner: the test hands both objects back itself, in either order.
    ~Outer() { destroyed.push_back("outer"); }
    void* inner;
};

TEST_F(FactoryTest, NestedCreationKeepsEachObjectsOwnDeleter)
{
    const struct {
        TypeCode outer;
        TypeCode inner;
    } pairs[] = {
        {Code::SceneObject, Code::PlayerActor},   // both made by the derived factory
        {Code::SceneObject, Code::MeshCollider},  // an inner code the tracker makes itself
        {Code::CollisionWorld, Code::PlayerActor},
    };
    for (const auto& pair : pairs) {
        for (bool outerFirst : {true, false}) {
            destroyed.clear();
            GameObjectFactory factory;
            nestingFactory = &factory;
            nestedCode = pair.inner;
            RegisterType<Outer>(factory, pair.outer, [](const void*) -> void* { return new Outer; });
            RegisterType<Inner>(factory, pair.inner, [](const void*) -> void* { return new Inner; });

            void* outer = factory.CreateObject(pair.outer);
            // Read now, because the outer object may be destroyed first.
            void* inner = static_cast<Outer*>(outer)->inner;
            ASSERT_EQ(factory.LiveCount(), 2u);
            if (outerFirst) {
                factory.DestroyObject(outer);
                factory.DestroyObject(inner);
            } else {
                factory.DestroyObject(inner);
                factory.DestroyObject(outer);
            }
            const std::vector<std::string> expected =
                outerFirst ? std::vector<std::string>{"outer", "inner"} : std::vector<std::string>{"inner", "outer"};
            // An object given the other's deleter would log the wrong name, so the log shows both
            // the order and the pairing.
            EXPECT_EQ(destroyed, expected) << pair.outer << " around " << pair.inner;
            EXPECT_EQ(factory.LiveCount(), 0u);
        }
    }
    // The last local factory is gone, so the global would otherwise dangle.
    nestingFactory = nullptr;
}

}  // namespace
