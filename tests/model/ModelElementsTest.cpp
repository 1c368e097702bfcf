/*
 * Checks the model's building blocks without reading a file: their default values, how lists and
 * fixed arrays take new entries, what copying carries over, and creation through the facade. Most
 * tests set up elements as local objects and compare addresses, which shows that containers refer
 * to the very objects they were given. Only the last test needs the factory, and it destroys what
 * it creates through the same facade.
 */
#include <gtest/gtest.h>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Edge.h"
#include "model/Face.h"
#include "model/Joint.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelTypes.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "tests/support/FactoryScope.h"

namespace {

TEST(ModelElements, FreshFacesAndPolygonsCarryTheDefaults)
{
    const Face face;
    EXPECT_FLOAT_EQ(face.GetColor(0), 0.41568628f);
    EXPECT_FLOAT_EQ(face.GetColor(1), 0.42352942f);
    EXPECT_FLOAT_EQ(face.GetColor(2), 0.43137255f);
    EXPECT_EQ(face.GetAlpha(), 1.0f);
    EXPECT_EQ(face.GetTexture(), 0u);
    EXPECT_EQ(face.GetShadowMark(), 1);
    EXPECT_EQ(face.GetIndex(), -1);
    EXPECT_EQ(face.GetTextureIndex(), -1);

    const Polygon polygon;
    EXPECT_FLOAT_EQ(polygon.GetColor(0), 0.41568628f);
    EXPECT_FLOAT_EQ(polygon.GetColor(2), 0.43137255f);
    EXPECT_EQ(polygon.GetAlpha(), 1.0f);
    EXPECT_EQ(polygon.GetTexture(), 0u);
    EXPECT_EQ(polygon.GetResponseMode(), -1);
    EXPECT_EQ(polygon.GetIndex(), -1);
    EXPECT_EQ(polygon.GetTextureIndex(), -1);

    const Vertex vertex;
    // A fresh vertex is a homogeneous point, so its fourth coordinate is 1, and its bone slots are
    // unused (-1). A joint likewise begins with the leading entries of an identity matrix, not
    // with zeros.
    EXPECT_EQ(vertex.GetCoord(3), 1.0f);
    EXPECT_EQ(vertex.GetBoneIndex(3), -1);
    const BoneKey key;
    EXPECT_EQ(key.GetBone(), -1);
    EXPECT_EQ(key.GetScaleY(), 1.0f);
    const Joint joint;
    EXPECT_EQ(joint.GetJointMatrix()[0], 1.0f);
    EXPECT_EQ(joint.GetJointMatrix()[1], 0.0f);
    EXPECT_EQ(joint.GetWorldPosition(3), 1.0f);
}

TEST(ModelElements, ComputeNormalGivesTheUnitNormal)
{
    // The second triangle has edges (2,0,0) and (0,2,0), whose cross product (0,0,4) must be
    // scaled to length 1. The third swaps two corners, which flips the sign. In the last, two
    // corners coincide, so the cross product is zero and the normal must be zero, not the result
    // of dividing by a zero length.
    const struct {
        float corners[3][3];
        float normal[3];
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {{{1, 1, 1}, {1, 1, 1}, {0, 3, 0}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vertex v[3];
        Face face;
        for (int i = 0; i < 3; ++i) {
            v[i].SetPosition(c.corners[i][0], c.corners[i][1], c.corners[i][2], 1);
            face.SetVertex(i, &v[i]);
        }
        face.ComputeNormal();
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(face.GetNormal(i), c.normal[i]) << i;
    }
    Face cornerless;  // a face loaded without its vertex list keeps its normal
    cornerless.SetNormal(1, 2, 3);
    cornerless.ComputeNormal();
    EXPECT_EQ(cornerless.GetNormal(2), 3.0f);
}

TEST(ModelElements, ModelListsHoldEachElementOnce)
{
    Model model;
    Face a, b, c;
    model.AddFace(&a);
    model.AddFace(&b);
    model.AddFace(&c);
    // Adding a face again moves it to the end instead of keeping its old place, so a, b, c, a ends
    // as b, c, a.
    model.AddFace(&a);
    ASSERT_EQ(model.GetFaceCount(), 3);
    auto it = model.FacesBegin();
    EXPECT_EQ(*it++, &b);
    EXPECT_EQ(*it++, &c);
    EXPECT_EQ(*it++, &a);
    EXPECT_EQ(it, model.FacesEnd());

    Texture first, second;
    model.AddTexture(5, &first);
    // The same handle replaces the texture listed under it and adds no second entry.
    model.AddTexture(5, &second);
    ASSERT_EQ(model.GetTextureCount(), 1);
    EXPECT_EQ(model.TexturesBegin()->second, &second);
}

TEST(ModelElements, FindAnimationMatchesExactNamesFromSlotZero)
{
    Model model;
    Animation walk, punch, walkAgain, unnamed;
    walk.SetName("walk");
    punch.SetName("punch");
    walkAgain.SetName("walk");
    // Slots are filled in the order of the calls. The unnamed animation takes slot 0, so every
    // search has to get past an entry without a name.
    model.AllocAnimations(4);
    model.AddAnimation(&unnamed);
    model.AddAnimation(&walk);
    model.AddAnimation(&punch);
    model.AddAnimation(&walkAgain);
    // Two animations are called "walk", in slots 1 and 3; the lower slot wins.
    EXPECT_EQ(model.FindAnimation("walk"), 1);
    EXPECT_EQ(model.FindAnimation("punch"), 2);
    EXPECT_EQ(model.FindAnimation("Walk"), -1);
    EXPECT_EQ(model.FindAnimation(""), -1);
    Animation extra;
    model.AddAnimation(&extra);  // no null slot left: nothing changes
    EXPECT_EQ(model.GetAnimationCount(), 4);
    EXPECT_EQ(model.GetAnimation(3), &walkAgain);
}

TEST(ModelElements, ArraysStartEmptyAndIgnoreFullSlots)
{
    Bone bone;
    EXPECT_EQ(bone.GetChild(0), -1);  // missing array
    bone.AllocChildren(3);
    EXPECT_EQ(bone.GetChild(2), -1);
    bone.AddChild(4);
    bone.AddChild(5);
    bone.AddChild(6);
    // The array has room for three, so the fourth child is dropped without an error and the
    // earlier ones stay.
    bone.AddChild(7);
    EXPECT_EQ(bone.GetChildCount(), 3);
    EXPECT_EQ(bone.GetChild(0), 4);
    EXPECT_EQ(bone.GetChild(2), 6);
    // Allocating again discards 4, 5 and 6, and the new slot starts at -1.
    bone.AllocChildren(1);  // replaced whole
    EXPECT_EQ(bone.GetChild(0), -1);

    Skeleton skeleton;
    EXPECT_EQ(skeleton.GetBone(0), nullptr);
    EXPECT_EQ(skeleton.GetBoneCount(), 0);

    Keyframe keyframe;
    BoneKey key;
    // The bone index picks the slot: a key for bone 2 goes into slot 2 although it is the first
    // one put, and slot 0 stays null. The bone must therefore be set before PutKey.
    key.SetBone(2);
    keyframe.AllocKeys(3);
    keyframe.PutKey(&key);
    EXPECT_EQ(keyframe.GetKey(2), &key);
    EXPECT_EQ(keyframe.GetKey(0), nullptr);
}

TEST(ModelElements, CopiesTakeTheNamedFieldsOnly)
{
    Vertex source, copy;
    source.SetPosition(1, 2, 3, 4);
    source.SetNormal(0, 1, 0);
    source.SetBoneIndex(1, 7);
    source.SetWeight(1, 0.5f);
    // The index and the extruded flag are set away from their defaults so that the checks below
    // can tell "not copied" from "copied".
    source.SetIndex(9);
    source.SetExtrudedValid(1);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetCoord(3), 4.0f);
    EXPECT_EQ(copy.GetNormal(1), 1.0f);
    EXPECT_EQ(copy.GetBoneIndex(1), 7);
    EXPECT_EQ(copy.GetWeight(1), 0.5f);
    EXPECT_EQ(copy.GetIndex(), -1);
    EXPECT_EQ(copy.GetExtrudedValid(), 0);

    // The copy takes the texture and response mode but starts with no corners and no texture
    // coordinates, so a caller has to add its own.
    Polygon polygon, polygonCopy;
    Vertex corner;
    polygon.AddVertex(&corner);
    polygon.AddTexCoord(0.5f, 0.25f);
    polygon.SetTexture(3);
    polygon.SetResponseMode(2);
    polygonCopy.CopyFrom(polygon);
    EXPECT_EQ(polygonCopy.GetTexture(), 3u);
    EXPECT_EQ(polygonCopy.GetResponseMode(), 2);
    EXPECT_EQ(polygonCopy.GetVertexCount(), 0);
    EXPECT_EQ(polygonCopy.GetTexCoordCount(), 0);
}

TEST(ModelElements, TheFactoryMakesEveryModelCode)
{
    // Registers the model types with the factory; it is declared first so that it outlives every
    // use of the facade below.
    FactoryScope scope({RegisterModelTypes});
    ModelFacade* facade = ModelFacade::Instance();
    Polygon* base = facade->NewPolygon();
    PolygonSwitch* polygonSwitch = facade->NewPolygonSwitch(base);
    Joint* joint = facade->NewJoint();
    EXPECT_NE(facade->GetModelLoader(), nullptr);
    Edge* edge = facade->NewEdge();
    EXPECT_NE(edge, nullptr);
    facade->Destroy(edge);
    EXPECT_FALSE(facade->IsUnregistered(joint));
    // Destroy also sets the caller's pointer to null, as the next check shows.
    facade->Destroy(joint);
    EXPECT_EQ(joint, nullptr);
    // The switch goes before the polygon it was made with, so it never refers to a destroyed base.
    facade->Destroy(polygonSwitch);
    facade->Destroy(base);
}

}  // namespace
