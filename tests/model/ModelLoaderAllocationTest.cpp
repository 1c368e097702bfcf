/*
 * Loads one written model repeatedly, failing a later creation each time, until a load succeeds.
 * The factory set on both facades injects the failure and also counts live objects, so each round
 * can be compared with the count taken beforehand. The loader has to be fetched before that count
 * and destroyed before the facades drop the factory, which lives on the test's stack.
 */
#include <gtest/gtest.h>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "tests/model/MdlFixtures.h"
#include "tests/model/ModelDescription.h"
#include "tests/model/SampleModels.h"

namespace {

// A factory whose n-th creation of a registered class fails, as an exhausted heap would.
class FailingFactory : public GameObjectFactory {
public:
    void* Create(TypeCode code, const void* args, DeleteFunction& deleter) override
    {
        // Creations are counted only while failAt is not negative. With failAt 2, made passes 0
        // and 1 and the third creation returns null.
        if (failAt >= 0 && made++ == failAt)
            return nullptr;
        return GameObjectFactory::Create(code, args, deleter);
    }

    int failAt = -1;
    int made = 0;
};

TEST(ModelLoaderAllocation, AFailedCreationAnywhereLeavesNothingBehind)
{
    FailingFactory factory;
    RegisterModelTypes(factory);
    EngineFacade::CreateInstance();
    EngineFacade::Instance()->SetFactory(&factory);
    ModelFacade::Instance()->SetFactory(&factory);
    TempDir dir;
    const ModelData data = RiggedSampleModel();
    const std::string path = dir.File("rigged.mdl");
    ASSERT_TRUE(ModelWriter().Write(data, path.c_str()));
    ModelLoader* loader = ModelFacade::Instance()->GetModelLoader();
    const std::size_t live = factory.LiveCount();

    bool loaded = false;
    // A load succeeds once failAt is past its last creation, which ends the search; the cap ends
    // it if no load does.
    for (int failAt = 0; !loaded && failAt < 1000; ++failAt) {
        SCOPED_TRACE(failAt);
        factory.failAt = failAt;
        factory.made = 0;
        try {
            Model* model = loader->Load(path.c_str());
            loaded = true;
            // Disarmed first, so describing and releasing cannot meet the pending failure.
            factory.failAt = -1;
            EXPECT_EQ(Describe(*model), Describe(data));
            ReleaseLoadedModel(model);
        } catch (const MemoryAllocateException&) {
        }
        EXPECT_EQ(factory.LiveCount(), live);
    }
    EXPECT_TRUE(loaded);

    ModelFacade::Instance()->DestroyCachedLoader();
    EngineFacade::Instance()->SetFactory(nullptr);
    ModelFacade::Instance()->SetFactory(nullptr);
}

}  // namespace
