/*
 * Checks how a scene's textures become one list and how faces and polygon groups get their index
 * into it, then which polygon a switch draws for a key frame. Models are built with SceneKit and
 * placed as objects; the list is collected from the object map first, and the same map and list
 * are then handed to the index assignment. Indices and drawn polygons are read from the placed
 * object's own copies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/TexturePlan.h"
#include "scene/ActionStep.h"
#include "tests/render/SceneFixtures.h"

namespace {

std::vector<const Texture*> InMapOrder(const Model* model)
{
    std::vector<const Texture*> textures;
    for (auto it = model->TexturesBegin(); it != model->TexturesEnd(); ++it)
        textures.push_back(it->second);
    return textures;
}

TEST(TexturePlan, TexturesAreSharedByNameAndTheFirstObjectInKeyOrderWins)
{
    SceneKit kit;
    Model* first = kit.NewModel();
    Model* second = kit.NewModel();
    Texture* wood = kit.AddPlainTexture(first, "wood", 1, 1, {1, 1, 1, 255});
    kit.AddPlainTexture(first, "skin", 1, 1, {2, 2, 2, 255});
    // Same name as the first model's wood but other pixels and another address, so the test can
    // tell which of the two is kept.
    Texture* wood2 = kit.AddPlainTexture(second, "wood", 1, 1, {9, 9, 9, 255});
    Texture* stone = kit.AddPlainTexture(second, "stone", 1, 1, {3, 3, 3, 255});
    Texture* unnamedA = kit.AddPlainTexture(second, nullptr, 1, 1, {4, 4, 4, 255});
    Texture* unnamedB = kit.AddPlainTexture(second, nullptr, 1, 1, {5, 5, 5, 255});
    Vertex* a = kit.AddVertex(second, {0, 0, 0});
    Vertex* b = kit.AddVertex(second, {1, 0, 0});
    Vertex* c = kit.AddVertex(second, {0, 1, 0});
    kit.AddFace(second, a, b, c, wood2);
    kit.AddFace(second, a, b, c, stone);
    kit.AddFace(second, a, b, c, unnamedB);
    Face* stray = kit.AddFace(second, a, b, c, nullptr);
    stray->SetTexture(RawTextureRef(77));  // names no texture of its model
    kit.AddPolygon(second, {a, b, c}, wood2);
    kit.AddPolygon(second, {a, b, c}, nullptr);

    SceneObject* secondObject = kit.Place(second);
    SceneObject* firstObject = kit.Place(first);
    // Keys decide the order, not placement: the first model's object comes first.
    const ObjectMap objects{{9, secondObject}, {4, firstObject}};
    const std::vector<const Texture*> collected = CollectSceneTextures(objects);

    // The object with key 4 contributes its two textures, then the one with key 9 its four less
    // the repeated wood: 2 + 3 = 5.
    std::vector<const Texture*> expected = InMapOrder(first);
    for (const Texture* t : InMapOrder(second)) {
        if (t != wood2)
            expected.push_back(t);
    }
    EXPECT_EQ(collected, expected);
    ASSERT_EQ(collected.size(), 5u);

    AssignTextureIndices(objects, collected);
    // Gives the position in the list, or -1 when the texture was left out, as wood2 is.
    const auto indexOf = [&](const Texture* t) {
        for (std::size_t i = 0; i < collected.size(); ++i)
            if (collected[i] == t)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(indexOf(wood2), -1) << "the second wood is not uploaded";
    // The face was built with wood2, yet its index leads to the first model's wood, which has the
    // same name.
    EXPECT_EQ(secondObject->GetFace(0)->GetTextureIndex(), indexOf(wood));
    EXPECT_EQ(secondObject->GetFace(1)->GetTextureIndex(), indexOf(stone));
    EXPECT_EQ(secondObject->GetFace(2)->GetTextureIndex(), indexOf(unnamedB));
    EXPECT_NE(indexOf(unnamedA), indexOf(unnamedB)) << "textures without a name are their own";
    EXPECT_EQ(secondObject->GetFace(3)->GetTextureIndex(), -1);
    EXPECT_EQ(secondObject->GetGroup(0)->GetTextureIndex(), indexOf(wood));
    EXPECT_EQ(secondObject->GetGroup(1)->GetTextureIndex(), -1);
    // Only the object's own copies are written.
    EXPECT_EQ((*second->FacesBegin())->GetTextureIndex(), -1);
}

TEST(TexturePlan, NoObjectsOrNoTexturesGiveAnEmptyPlan)
{
    EXPECT_TRUE(CollectSceneTextures({}).empty());
    SceneKit kit;
    Model* bare = kit.NewModel();
    kit.AddBox(bare, {0, 0, 0}, {1, 1, 1}, nullptr);
    // A null object in the map is passed over, and a box without a texture adds nothing.
    EXPECT_TRUE(CollectSceneTextures({{1, kit.Place(bare)}, {2, nullptr}}).empty());
}

TEST(TexturePlan, PixelsShorterThanTheirSizeAreNotUploadable)
{
    SceneKit kit;
    Model* model = kit.NewModel();
    // A texel takes four bytes: 2x2 needs 16, so 15 fails and a surplus, as in 20, passes; 0x0
    // needs none, while 1x1 with no bytes is 4 short.
    const struct {
        std::uint32_t width, height;
        std::size_t bytes;
        bool uploadable;
    } cases[] = {{2, 2, 16, true}, {2, 2, 15, false}, {2, 2, 20, true}, {0, 0, 0, true}, {1, 1, 0, false}};
    for (const auto& c : cases) {
        Texture* texture = kit.AddTexture(model, "t", c.width, c.height, std::vector<std::uint8_t>(c.bytes, 7));
        EXPECT_EQ(HasAllPixels(*texture), c.uploadable) << c.width << "x" << c.height << " in " << c.bytes;
    }
}

TEST(PolygonSwitchChoice, TheCurrentKeyFramePicksTheVariantsPolygonCopy)
{
    SceneKit kit;
    Model* model = kit.NewModel();
    Vertex* a = kit.AddVertex(model, {0, 0, 0});
    Vertex* b = kit.AddVertex(model, {1, 0, 0});
    Vertex* c = kit.AddVertex(model, {0, 1, 0});
    Polygon* base = kit.AddPolygon(model, {a, b, c}, nullptr);
    Polygon* shapes[3] = {kit.AddPolygon(model, {a, b, c}, nullptr), kit.AddPolygon(model, {a, b, c}, nullptr),
                          kit.AddPolygon(model, {a, b, c}, nullptr)};
    PolygonSwitch* plain = kit.AddSwitch(model, base, {});
    PolygonSwitch* varied = kit.AddSwitch(model, base, {shapes[0], shapes[1], shapes[2]});
    SceneObject* object = kit.Place(model);
    // A polygon's index in its model is also the index of its copy among the object's groups.
    const auto copyOf = [&](const Polygon* p) { return object->GetGroup(p->GetIndex()); };

    EXPECT_EQ(PolygonToDraw(*varied, *object), nullptr) << "no current step";
    EXPECT_EQ(PolygonToDraw(*plain, *object), copyOf(base));
    // Key frames 0 to 2 select a variant; 3 and -1 lie outside the three and give null for the
    // switch with variants, while the one without variants keeps drawing its base.
    for (int k : {0, 1, 2, 3, -1}) {
        ActionStep step("open", k, 100, 0);
        object->GetBody().SetCurrentStep(&step);
        const Polygon* expected = k >= 0 && k < 3 ? copyOf(shapes[k]) : nullptr;
        EXPECT_EQ(PolygonToDraw(*varied, *object), expected) << "key frame " << k;
        EXPECT_EQ(PolygonToDraw(*plain, *object), copyOf(base)) << "key frame " << k;
        // The step dies at the end of this pass, so the body must let go of its pointer first.
        object->GetBody().SetCurrentStep(nullptr);
    }
    EXPECT_NE(copyOf(shapes[2]), shapes[2]) << "the object's own copy, not the model's polygon";
}

}  // namespace
