/*
 * Writes model descriptions to disk and checks them from both ends: loaded back, they must
 * describe the same model, and read as raw bytes, the first record must hold the right type,
 * version and size. Descriptions with broken references must be rejected by an exception, while a
 * path that cannot be written only gives false. Loaded models belong to the test and go back
 * through ReleaseLoadedModel.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/facade/ModelFacade.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "model/Skeleton.h"
#include "model/Animation.h"
#include "model/Vertex.h"
#include "tests/model/MdlFixtures.h"
#include "tests/model/ModelDescription.h"
#include "tests/model/SampleModels.h"
#include "tests/support/FactoryScope.h"

namespace {

class ModelWriterTest : public ::testing::Test {
protected:
    Model* RoundTrip(const ModelData& data)
    {
        const std::string path = dir.File("model.mdl");
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(ModelWriter().Write(data, path.c_str()));
        return ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
    }

    FactoryScope scope{RegisterModelTypes};
    TempDir dir;
};

TEST_F(ModelWriterTest, RiggedAnimatedTexturedModelLoadsBackUnchanged)
{
    const ModelData data = RiggedSampleModel();
    // RoundTrip would otherwise fetch the loader for the first time after the live count, and the
    // loader could then look like a leak.
    ModelFacade::Instance()->GetModelLoader();
    const std::size_t live = scope.LiveCount();
    Model* model = RoundTrip(data);
    EXPECT_EQ(Describe(*model), Describe(data));

    // Spot checks of what the text summarises: bone slots became indices, keys sit at their bones.
    const Vertex* second = *std::next(model->VerticesBegin());
    EXPECT_EQ(second->GetBoneIndex(0), 0);
    EXPECT_EQ(second->GetBoneIndex(1), 1);
    EXPECT_EQ(second->GetBoneIndex(2), -1);
    EXPECT_EQ(model->FindAnimation("punch"), 1);
    // Key slot and bone index must agree, here both 2.
    EXPECT_EQ(model->GetAnimation(0)->GetKeyframe(2)->GetKey(2)->GetBone(), 2);
    EXPECT_EQ(model->GetSkeleton()->GetBoneCount(), 3);

    ReleaseLoadedModel(model);
    EXPECT_EQ(scope.LiveCount(), live);
}

TEST_F(ModelWriterTest, PlainModelRoundTrips)
{
    const ModelData data = PlainSampleModel();
    Model* model = RoundTrip(data);
    EXPECT_EQ(Describe(*model), Describe(data));
    EXPECT_EQ(model->GetSkeleton()->GetBoneCount(), 0);
    ReleaseLoadedModel(model);
}

TEST_F(ModelWriterTest, TheSizeFieldHoldsTheFileLength)
{
    const std::string path = dir.File("size.mdl");
    ASSERT_TRUE(ModelWriter().Write(RiggedSampleModel(), path.c_str()));
    const Bytes file = ReadAll(path);
    // Guards the reads below, which go up to byte 27.
    ASSERT_GE(file.size(), 28u);
    EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 20), (Bytes{'M', 'D', 'L', 0, '4', '.', '0', 0}));
    // The size is stored with its lowest byte first: bytes 44, 1, 0, 0 mean 44 + 256 = 300. The
    // last byte is widened before the shift, since as a signed int it could run into the sign bit.
    const std::uint32_t size = file[24] | (file[25] << 8) | (file[26] << 16) | (std::uint32_t(file[27]) << 24);
    EXPECT_EQ(size, file.size());
}

TEST_F(ModelWriterTest, DescriptionsThatReferToMissingElementsAreRejected)
{
    // Each case breaks one thing in the rigged sample, which has three bones. Vertex bone 3 is
    // therefore just past the last index, while the cycle uses parent 2, which exists, so a range
    // check alone would not catch it.
    const struct {
        const char* name;
        void (*spoil)(ModelData&);
    } cases[] = {
        {"face corner", [](ModelData& d) { d.faces[0].corners[2] = 99; }},
        {"polygon texture", [](ModelData& d) { d.polygons[0].texture = 5; }},
        {"switch variant", [](ModelData& d) { d.switches[0].variants.push_back(-3); }},
        {"bone parent", [](ModelData& d) { d.bones[0].parent = 7; }},
        {"parent cycle", [](ModelData& d) { d.bones[0].parent = 2; }},
        {"vertex bone", [](ModelData& d) { d.vertices[0].bones[3] = 3; }},
        {"extra keys", [](ModelData& d) { d.animations[1].keyframes[0].keys.emplace_back(); }},
        {"pixels", [](ModelData& d) { d.textures[0].pixels.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for every case, so one spoiled field never carries over into the next.
        ModelData data = RiggedSampleModel();
        c.spoil(data);
        EXPECT_THROW(ModelWriter().Write(data, dir.File("bad.mdl").c_str()), std::invalid_argument);
    }
    // A file of nothing but its first record would be refused by the loader.
    EXPECT_THROW(ModelWriter().Write(ModelData(), dir.File("empty.mdl").c_str()), std::invalid_argument);
    // The description is valid here and only the folder is absent, so the result is false and not
    // an exception.
    EXPECT_FALSE(ModelWriter().Write(PlainSampleModel(), dir.File("no/such/folder/x.mdl").c_str()));
}

}  // namespace
