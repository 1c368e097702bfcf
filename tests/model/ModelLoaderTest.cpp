/*
 * Builds small model files record by record, loads them and checks how the loader turns file ids
 * into list positions, indices and pointers. Most tests go through LoadAndRelease, which brackets
 * the load, the checks and the release with the factory's live count, so an element that the model
 * does not reach and the loader does not free is caught as well. Lists are ordered by record id,
 * so the expected positions follow from the ids and not from the order in which records were
 * added.
 */
#include <gtest/gtest.h>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/Polygon.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "tests/model/MdlFixtures.h"
#include "tests/model/ModelDescription.h"
#include "tests/support/FactoryScope.h"

namespace {

using K = MdlRecordKind;

class ModelLoaderTest : public ::testing::Test {
protected:
    // Fetched up front so the first live count already covers the loader.
    ModelLoaderTest() { ModelFacade::Instance()->GetModelLoader(); }

    Model* Load(const RawMdl& file)
    {
        const std::string path = dir.Write("model.mdl", file.Build());
        return ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
    }

    // Loads, checks nothing but the model is left once it is released.
    template <class Check>
    void LoadAndRelease(const RawMdl& file, Check check)
    {
        const std::size_t live = scope.LiveCount();
        Model* model = Load(file);
        // Checks are passed as lambdas, so a failed ASSERT inside one returns only from the lambda
        // and the model is still released.
        check(*model);
        ReleaseLoadedModel(model);
        EXPECT_EQ(scope.LiveCount(), live);
    }

    // Declared before dir and so destroyed after it; it is also in place before the constructor
    // body fetches the loader.
    FactoryScope scope{RegisterModelTypes};
    TempDir dir;
};

// Takes a position in the model's vertex list, not a record id. The position is not checked, so
// tests that depend on the count assert it first.
Vertex* VertexAt(const Model& model, int i)
{
    return *std::next(model.VerticesBegin(), i);
}

TEST_F(ModelLoaderTest, CompletingRecordsMayComeBeforeOrAfterTheirElements)
{
    // The texture has record id 0 but texture id 5. Its name and pixels below are filed under 5,
    // as is the face's reference, so the payload's id is the one that links them.
    auto addElements = [](RawMdl& file) {
        file.Add(K::Vertex, 1, VertexPayload(0, 0, 0, {10}))
            .Add(K::Vertex, 2, VertexPayload(1, 0, 0))
            .Add(K::Vertex, 3, VertexPayload(0, 1, 0))
            .Add(K::Bone, 10, BonePayload(-1))
            .Add(K::Face, 20, FacePayload(5))
            .Add(K::Texture, 0, TexturePayload(5, 1, 1))
            .Add(K::Animation, 30, {})
            .Add(K::Keyframe, 31, KeyframePayload(0))
            .Add(K::BoneKey, 32, BoneKeyPayload(10, 2.5f));
    };
    auto addCompletions = [](RawMdl& file) {
        file.Add(K::VertexList, 20, ListPayload({3, 2, 1}))
            .Add(K::BoneName, 10, NameBytes("root"))
            .Add(K::BoneVertices, 10, ListPayload({1}))
            .Add(K::TextureName, 5, NameBytes("skin"))
            .Add(K::TexturePixels, 5, {1, 2, 3, 4})
            .Add(K::AnimationName, 30, NameBytes("idle"))
            .Add(K::AnimationKeyframes, 30, ListPayload({31}))
            .Add(K::KeyframeBoneKeys, 31, ListPayload({32}));
    };
    RawMdl forward, backward;
    addElements(forward);
    addCompletions(forward);
    addCompletions(backward);
    addElements(backward);

    // Only the text is kept, since the first model is released before the second is loaded.
    std::string first;
    LoadAndRelease(forward, [&](const Model& model) { first = Describe(model); });
    LoadAndRelease(backward, [&](const Model& model) { EXPECT_EQ(Describe(model), first); });
    // Vertices 1, 2 and 3 stand at positions 0, 1 and 2, so the list 3, 2, 1 reads as 2 1 0.
    EXPECT_NE(first.find("face 2 1 0"), std::string::npos) << first;
    EXPECT_NE(first.find("texture skin"), std::string::npos) << first;
    EXPECT_NE(first.find("bone 0 root parent -1"), std::string::npos) << first;
    EXPECT_NE(first.find("key 0 t 2.5"), std::string::npos) << first;
}

TEST_F(ModelLoaderTest, FacesAndPolygonsTakeWhatTheirRecordsGive)
{
    RawMdl file;
    file.Add(K::Vertex, 1, VertexPayload(0, 0, 0))
        .Add(K::Vertex, 2, VertexPayload(1, 0, 0))
        .Add(K::Face, 5, FacePayload(7))                  // no vertex list, unknown texture 7
        .Add(K::Polygon, 6, PolygonPayload(0))            // untextured: ignores its pairs
        .Add(K::VertexList, 6, ListPayload({1, 2}))
        .Add(K::TexCoords, 6, TexCoordsPayload(4, {1, 2, 3, 4}))
        .Add(K::Polygon, 7, PolygonPayload(7, 2))         // texture 7 is unknown: raw id, pairs kept
        .Add(K::TexCoords, 7, TexCoordsPayload(5, {1, 2, 3, 4, 5}))
        .Add(K::Polygon, 8, PolygonPayload(3))
        .Add(K::TexCoords, 8, TexCoordsPayload(0, {}));
    LoadAndRelease(file, [](const Model& model) {
        const Face* face = *model.FacesBegin();
        // With no vertex list the face still loads, and its corners stay null.
        EXPECT_EQ(face->GetVertex(0), nullptr);
        EXPECT_EQ(face->GetVertex(2), nullptr);
        // A texture id that matches no texture record is kept as it is instead of becoming a
        // handle.
        EXPECT_EQ(face->GetTexture(), 7u);
        EXPECT_FLOAT_EQ(face->GetColor(1), 0.5f);

        auto polygon = model.PolygonsBegin();
        EXPECT_EQ((*polygon)->GetVertexCount(), 2);
        // Two pairs were given, but texture 0 means untextured here and they are dropped.
        EXPECT_EQ((*polygon)->GetTexCoordCount(), 0);
        EXPECT_EQ((*polygon)->GetTexture(), 0u);
        ++polygon;
        EXPECT_EQ((*polygon)->GetTexture(), 7u);
        EXPECT_EQ((*polygon)->GetResponseMode(), 2);
        ASSERT_EQ((*polygon)->GetTexCoordCount(), 2);  // c = 5 gives two pairs
        // The values pair up as (1, 2) and (3, 4); the odd fifth value has no partner and is left
        // out.
        EXPECT_EQ(std::next((*polygon)->TexCoordsBegin())->v, 4.0f);
        ++polygon;
        EXPECT_EQ((*polygon)->GetTexCoordCount(), 0);
    });
}

TEST_F(ModelLoaderTest, BonesWithoutParentBoneLeaveTheLastAsRoot)
{
    // Bones 12 and 13 name parents that do not exist, while 11 and 100 hang from 12. The child
    // list names 99, which is deliberately one off the real id 100.
    RawMdl file;
    file.Add(K::Bone, 12, BonePayload(500))
        .Add(K::Bone, 99 + 1, BonePayload(12))
        .Add(K::Bone, 13, BonePayload(-4))
        .Add(K::Bone, 11, BonePayload(12))
        .Add(K::BoneChildren, 12, ListPayload({13, 99, 11}))
        .Add(K::BoneChildren, 77, ListPayload({12}));  // names no bone: ignored
    LoadAndRelease(file, [](const Model& model) {
        const Skeleton* skeleton = model.GetSkeleton();
        ASSERT_EQ(skeleton->GetBoneCount(), 4);
        // Indices by ascending record id: 11 -> 0, 12 -> 1, 13 -> 2, 100 -> 3.
        EXPECT_EQ(skeleton->GetRootIndex(), 2);
        // A parent id that names no bone stays raw, whereas the parent 12 of the other two bones
        // becomes index 1.
        EXPECT_EQ(skeleton->GetBone(1)->GetParent(), 500);
        EXPECT_EQ(skeleton->GetBone(2)->GetParent(), -4);
        EXPECT_EQ(skeleton->GetBone(0)->GetParent(), 1);
        EXPECT_EQ(skeleton->GetBone(3)->GetParent(), 1);
        EXPECT_EQ(skeleton->GetBone(3)->GetIndex(), 3);
        const Bone* twelve = skeleton->GetBone(1);
        ASSERT_EQ(twelve->GetChildCount(), 3);
        // The list 13, 99, 11 gives 2, 0, -1: children that resolve move to the front in list
        // order, and the count stays at 3 with -1 filling the end.
        EXPECT_EQ(twelve->GetChild(0), 2);
        EXPECT_EQ(twelve->GetChild(1), 0);
        EXPECT_EQ(twelve->GetChild(2), -1);
    });
    RawMdl boneless;
    boneless.Add(K::Vertex, 1, VertexPayload(0, 0, 0, {4, -1}));
    LoadAndRelease(boneless, [](const Model& model) {
        // A model without bones still gets a skeleton, which code such as ReleaseLoadedModel
        // relies on when it reads the bone count.
        ASSERT_NE(model.GetSkeleton(), nullptr);
        EXPECT_EQ(model.GetSkeleton()->GetBoneCount(), 0);
        EXPECT_EQ(model.GetSkeleton()->GetRootIndex(), 0);
        EXPECT_EQ(VertexAt(model, 0)->GetBoneIndex(0), -1);  // slot named no bone
    });
}

TEST_F(ModelLoaderTest, VertexBoneSlotsBecomeBoneIndices)
{
    // The ids are chosen so that ids and indices overlap: bone -5 gets index 0, which is also the
    // id of the other bone, whose index is 1.
    RawMdl file;
    file.Add(K::Bone, -5, BonePayload(-1))
        .Add(K::Bone, 0, BonePayload(-5))
        .Add(K::Vertex, 1, VertexPayload(0, 0, 0, {-5, 0, 33}))
        .Add(K::Vertex, 2, VertexPayload(0, 0, 0, {0}))   // not in bone 0's list
        .Add(K::BoneVertices, -5, ListPayload({1, 404}))
        .Add(K::BoneVertices, 0, ListPayload({1}));
    LoadAndRelease(file, [](const Model& model) {
        const Vertex* first = VertexAt(model, 0);
        // If slots were rewritten in place bone by bone, -5 would become 0 and then be taken for
        // bone id 0 and turned into 1.
        EXPECT_EQ(first->GetBoneIndex(0), 0);  // bone -5 has index 0 and is rewritten once
        EXPECT_EQ(first->GetBoneIndex(1), 1);
        EXPECT_EQ(first->GetBoneIndex(2), -1);
        EXPECT_EQ(first->GetBoneIndex(3), -1);
        // The slot resolves from its own bone id; being absent from that bone's vertex list makes
        // no difference.
        EXPECT_EQ(VertexAt(model, 1)->GetBoneIndex(0), 1);
        const Bone* root = model.GetSkeleton()->GetBone(0);
        ASSERT_EQ(root->GetBoneVertexCount(), 2);
        EXPECT_EQ(root->GetBoneVertex(0), first);
        EXPECT_EQ(root->GetBoneVertex(1), nullptr);  // 404 names no vertex
    });
}

TEST_F(ModelLoaderTest, KeysOfNoBoneAreLeftOutAndFreed)
{
    // Bones 1 and 2 get indices 0 and 1. Key 71 belongs to bone 42, which does not exist, and
    // keyframe 62 and variant 80 are reachable from nothing, so only the live count can show that
    // they were freed.
    RawMdl file;
    file.Add(K::Bone, 1, BonePayload(-1))
        .Add(K::Bone, 2, BonePayload(1))
        .Add(K::Animation, 50, {})
        .Add(K::AnimationKeyframes, 50, ListPayload({61, 60}))
        .Add(K::Keyframe, 60, KeyframePayload(0))
        .Add(K::Keyframe, 61, KeyframePayload(1))
        .Add(K::BoneKey, 70, BoneKeyPayload(2, 1))
        .Add(K::BoneKey, 71, BoneKeyPayload(42))
        .Add(K::BoneKey, 72, BoneKeyPayload(1, 3))
        .Add(K::KeyframeBoneKeys, 60, ListPayload({70, 71}))
        .Add(K::KeyframeBoneKeys, 61, ListPayload({72}))
        .Add(K::Keyframe, 62, KeyframePayload(0))          // listed by no animation
        .Add(K::PolygonVariant, 80, VariantPayload(0));    // listed by no switch
    LoadAndRelease(file, [](const Model& model) {
        ASSERT_EQ(model.GetAnimationCount(), 1);
        const Animation* animation = model.GetAnimation(0);
        EXPECT_EQ(animation->GetName(), nullptr);
        ASSERT_EQ(animation->GetKeyframeCount(), 2);
        const Keyframe* first = animation->GetKeyframe(0);
        // The animation lists 61 before 60, yet keyframes are placed by the index in their
        // payload. Keyframe 62 also carries index 0 but is not listed, so it must not take this
        // place.
        EXPECT_EQ(first->GetIndex(), 0);
        // A keyframe has one slot per bone, not one per listed key. Key 70 is for bone 2 and sits
        // in slot 1, leaving slot 0 null.
        ASSERT_EQ(first->GetKeyCount(), 2);
        EXPECT_EQ(first->GetKey(0), nullptr);
        ASSERT_NE(first->GetKey(1), nullptr);
        EXPECT_EQ(first->GetKey(1)->GetBone(), 1);
        EXPECT_EQ(first->GetKey(1)->GetTranslation(0), 1.0f);
        EXPECT_EQ(animation->GetKeyframe(1)->GetKey(0)->GetTranslation(0), 3.0f);
    });
}

TEST_F(ModelLoaderTest, DuplicateIdsKeepTheLastRecord)
{
    // The two texture records differ in record id but share texture id 9, and that is enough to
    // make them duplicates. The face and polygon both use id 3 without clashing, because ids are
    // separate for each kind.
    RawMdl file;
    file.Add(K::Texture, 1, TexturePayload(9, 1, 1))
        .Add(K::TextureName, 9, NameBytes("old"))
        .Add(K::Texture, 2, TexturePayload(9, 1, 2))
        .Add(K::TextureName, 9, NameBytes("new"))
        .Add(K::TexturePixels, 9, {1, 2, 3, 4, 5, 6, 7, 8})
        .Add(K::Vertex, 4, VertexPayload(1, 1, 1))
        .Add(K::Vertex, 4, VertexPayload(2, 2, 2))
        .Add(K::Polygon, 3, PolygonPayload(9))
        .Add(K::Face, 3, FacePayload(9));
    LoadAndRelease(file, [](const Model& model) {
        ASSERT_EQ(model.GetTextureCount(), 1);
        const Texture* texture = model.TexturesBegin()->second;
        EXPECT_STREQ(texture->GetName(), "new");
        // The later record is 1 by 2, which matches the eight pixel bytes at four per pixel; the
        // earlier one would need only four.
        EXPECT_EQ(texture->GetHeight(), 2u);
        EXPECT_EQ(texture->GetPixels()[7], 8);
        // Once loaded, a texture is known by a handle made from its address, and the file's id 9
        // is gone from it and from the elements that use it.
        EXPECT_EQ(texture->GetId(), TextureHandle(texture));
        EXPECT_EQ((*model.FacesBegin())->GetTexture(), TextureHandle(texture));
        EXPECT_EQ((*model.PolygonsBegin())->GetTexture(), TextureHandle(texture));
        ASSERT_EQ(model.GetVertexCount(), 1);
        EXPECT_EQ(VertexAt(model, 0)->GetCoord(0), 2.0f);
    });
}

TEST_F(ModelLoaderTest, ListsStandInSignedIdOrderAndUnknownKindsAreSkipped)
{
    // Kinds -1 and 23 lie between vertex records, so the vertices after them are found only if the
    // unknown payloads are stepped over by their exact length.
    RawMdl file;
    file.Add(K::Vertex, 5, VertexPayload(5, 0, 0))
        .AddKind(-1, 1, {1, 2, 3})
        .Add(K::Vertex, -3, VertexPayload(-3, 0, 0))
        .AddKind(23, 1, {})
        .Add(K::Vertex, 0, VertexPayload(0, 0, 0))
        .Add(K::Vertex, -100, VertexPayload(-100, 0, 0));
    LoadAndRelease(file, [](const Model& model) {
        // Compared as unsigned numbers, the negative ids would come last and give 0, 5, -100, -3.
        const float expected[] = {-100, -3, 0, 5};
        ASSERT_EQ(model.GetVertexCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(VertexAt(model, i)->GetCoord(0), expected[i]);
    });
}

TEST_F(ModelLoaderTest, ReadingStopsAtTheStoredSize)
{
    RawMdl exact;
    exact.Add(K::Vertex, 1, VertexPayload(1, 0, 0)).Add(K::Vertex, 2, VertexPayload(2, 0, 0));
    LoadAndRelease(exact, [](const Model& model) { EXPECT_EQ(model.GetVertexCount(), 2); });

    // A size that ends inside the first vertex record: that record is still read in full.
    RawMdl shorter = exact;
    // The first record takes 28 bytes, a 12 byte header and 16 of payload. Another 12 for the
    // vertex header and 10 into its payload make 50, so the second vertex starts past the stored
    // size and is not read.
    shorter.Size(28 + 12 + 10);
    LoadAndRelease(shorter, [](const Model& model) { EXPECT_EQ(model.GetVertexCount(), 1); });
}

TEST_F(ModelLoaderTest, TypeIsTestedBeforeVersion)
{
    // "mdl" with "3.0" is wrong in both fields and must give the type error. "MDLX" and "4.01"
    // fill all four bytes of their fields, leaving no room for a terminating zero.
    const struct {
        const char* type;
        const char* version;
        bool typeError;
    } cases[] = {
        {"MDLX", "4.0", true}, {"MDL", "4.01", false}, {"mdl", "3.0", true}, {"MDL", "4.1", false}};
    const std::size_t live = scope.LiveCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.version);
        RawMdl file;
        file.Type(c.type).Version(c.version).Add(K::Vertex, 1, VertexPayload(0, 0, 0));
        if (c.typeError) {
            try {
                Load(file);
                ADD_FAILURE() << "loaded";
            } catch (const FileNotMatchException& error) {
                EXPECT_STREQ(error.GetRequiredType(), "MDL");
            }
        } else {
            try {
                Load(file);
                ADD_FAILURE() << "loaded";
            } catch (const FileVersionNotMatchException& error) {
                EXPECT_STREQ(error.GetRequiredVersion(), "4.0");
            }
        }
        // Checked after either kind of refusal, so both must free what they created.
        EXPECT_EQ(scope.LiveCount(), live);
    }
}

}  // namespace
