/*
 * Feeds the loader spoiled files and checks the type of the refusal, its wording and that the
 * factory's live count returns to where it was. Each bad fixture carries a fragment its
 * description must contain, so a file refused for a different reason still fails the test. The
 * same fixtures and two good models then go through both the path and the memory entry points,
 * whose results must agree. All loads in a test share the facade's loader, so state left by one
 * refusal would show in the next load.
 */
#include <gtest/gtest.h>

#include "app/facade/ModelFacade.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "tests/model/MdlBadFiles.h"
#include "tests/model/MdlFixtures.h"
#include "tests/model/ModelDescription.h"
#include "tests/model/SampleModels.h"
#include "tests/support/FactoryScope.h"

namespace {

using K = MdlRecordKind;

class ModelLoaderRefusalTest : public ::testing::Test {
protected:
    // The loader is fetched here, after scope has been built, so that live counts taken in the
    // tests already include whatever fetching it creates.
    ModelLoaderRefusalTest() { ModelFacade::Instance()->GetModelLoader(); }

    Model* LoadPath(const std::string& path) { return ModelFacade::Instance()->GetModelLoader()->Load(path.c_str()); }

    FactoryScope scope{RegisterModelTypes};
    TempDir dir;
};

TEST_F(ModelLoaderRefusalTest, TheBaseFixtureLoads)
{
    // Shows that the unspoiled base is accepted; otherwise the bad fixtures could be refused for a
    // fault of the base itself.
    Model* model = LoadPath(dir.Write("base.mdl", Base().Build()));
    EXPECT_EQ(model->GetVertexCount(), 3);
    EXPECT_EQ(model->GetAnimationCount(), 1);
    ReleaseLoadedModel(model);
}

TEST_F(ModelLoaderRefusalTest, BadFilesAreRefusedAndLeaveNothingBehind)
{
    const std::size_t live = scope.LiveCount();
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const std::string path = dir.Write("bad.mdl", bad.bytes());
        try {
            Model* model = LoadPath(path);
            ADD_FAILURE() << "loaded";
            ReleaseLoadedModel(model);
        } catch (const FileNotMatchException& error) {
            EXPECT_STREQ(error.GetRequiredType(), "MDL");
            EXPECT_NE(error.GetDescript(), nullptr);
            // The null check above does not stop the test, and building a std::string from null is
            // undefined, hence the guard.
            if (error.GetDescript()) {
                EXPECT_NE(std::string(error.GetDescript()).find(bad.reason), std::string::npos)
                    << error.GetDescript();
            }
        }
        EXPECT_EQ(scope.LiveCount(), live);
    }
}

TEST_F(ModelLoaderRefusalTest, MissingFilesAndFoldersAreRefused)
{
    const std::size_t live = scope.LiveCount();
    EXPECT_THROW(LoadPath(dir.File("none.mdl")), FileNotMatchException);
    // Joining an empty name gives the path of the folder itself, so this asks the loader to read a
    // directory.
    EXPECT_THROW(LoadPath(dir.File("")), FileNotMatchException);
    EXPECT_EQ(scope.LiveCount(), live);
}

TEST_F(ModelLoaderRefusalTest, ALoadAfterARefusalIsClean)
{
    const ModelData data = RiggedSampleModel();
    const std::string good = dir.File("good.mdl");
    ASSERT_TRUE(ModelWriter().Write(data, good.c_str()));
    // Refused late, while linking, after every record has been filed.
    const std::string bad = dir.Write("bad.mdl", Base().Add(K::KeyframeBoneKeys, 51, ListPayload({53})).Build());
    EXPECT_THROW(LoadPath(bad), FileNotMatchException);
    Model* model = LoadPath(good);
    EXPECT_EQ(Describe(*model), Describe(data));
    ReleaseLoadedModel(model);
}

// Bytes in memory load as the same bytes in a file do: the same models, the same refusals.
TEST_F(ModelLoaderRefusalTest, BytesInMemoryLoadAsTheirFileDoes)
{
    ModelLoader& loader = *ModelFacade::Instance()->GetModelLoader();
    const std::size_t live = scope.LiveCount();
    for (const ModelData& data : {RiggedSampleModel(), PlainSampleModel()}) {
        const std::string path = dir.File("sample.mdl");
        ASSERT_TRUE(ModelWriter().Write(data, path.c_str()));
        const Bytes bytes = ReadAll(path);
        Model* fromMemory = loader.LoadBytes(bytes.data(), bytes.size());
        // Loaded while the first model is still alive, so the loader must not reuse or drop the
        // elements it has already handed out.
        Model* fromFile = LoadPath(path);
        EXPECT_EQ(Describe(*fromMemory), Describe(data));
        EXPECT_EQ(Describe(*fromMemory), Describe(*fromFile));
        ReleaseLoadedModel(fromMemory);
        ReleaseLoadedModel(fromFile);
    }
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const Bytes bytes = bad.bytes();
        // Both start as "loaded", so a load that wrongly succeeds leaves that word in place of a
        // reason and shows up in the comparisons below.
        std::string fileReason = "loaded", memoryReason = "loaded";
        try {
            Model* model = LoadPath(dir.Write("bad.mdl", bytes));
            ReleaseLoadedModel(model);
        } catch (const FileNotMatchException& error) {
            fileReason = error.GetDescript() ? error.GetDescript() : "";
        }
        try {
            Model* model = loader.LoadBytes(bytes.data(), bytes.size());
            ReleaseLoadedModel(model);
        } catch (const FileNotMatchException& error) {
            memoryReason = error.GetDescript() ? error.GetDescript() : "";
        }
        EXPECT_NE(memoryReason.find(bad.reason), std::string::npos) << memoryReason;
        EXPECT_EQ(memoryReason, fileReason);
        EXPECT_EQ(scope.LiveCount(), live);
    }
    // Empty input is refused with the same exception as a bad file, before any first record can be
    // read.
    EXPECT_THROW(loader.LoadBytes(nullptr, 0), FileNotMatchException);
    EXPECT_EQ(scope.LiveCount(), live);
}

}  // namespace
