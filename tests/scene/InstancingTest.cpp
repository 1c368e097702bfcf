/*
 * Tests how a shared model is turned into per-object copies of its vertices, faces, polygons,
 * edges and joints, and how those copies are given back. Most tests build a small model, place one
 * or more objects of it, compare the copies with the model and then release everything. The
 * factory scope counts the objects that are still tracked, so a final count of 0 shows that
 * nothing leaked, also after instancing has thrown halfway. The later tests register the part
 * types selectively, to make each creation fail in turn.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/facade/EngineFacade.h"
#include "model/Edge.h"
#include "model/Joint.h"
#include "model/ModelTypes.h"
#include "render/ModelToolkit.h"
#include "render/ModelToolkitTypes.h"
#include "scene/ActionState.h"
#include "scene/PlayerActor.h"
#include "scene/SceneTypes.h"
#include "scene/StateSound.h"
#include "tests/scene/ModelFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// The scope is declared before the toolkit and so exists first and goes last. Objects and models
// come from the facade and are released by hand through ReleaseAll, since the fixture does not own
// them.
class Instancing : public testing::Test {
protected:
    // Makes the mesh copies but no pose; tests about joints call InstanceSkeleton themselves. If
    // InstanceMesh throws, the object's address is lost with the call, so tests that expect a
    // throw create the object directly.
    SceneObject* Place(Model* model)
    {
        SceneObject* object = ModelFacade::Instance()->NewSceneObject(model, 0);
        toolkit->InstanceMesh(object);
        return object;
    }
    // Releases the object and the model, as a section does, and tells what stays tracked.
    std::size_t ReleaseAll(Model* model, std::initializer_list<SceneObject*> objects)
    {
        // The model goes first, so destroying the objects afterwards has to work without reading
        // the model they were copied from.
        toolkit->ReleaseModel(model);
        for (SceneObject* object : objects)
            toolkit->DestroySceneObject(object);
        return scope.LiveCount();
    }

    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes}};
    // The toolkit keeps no state; a local one keeps the facade's service cache out of it.
    ModelToolkit localToolkit;
    ModelToolkit* toolkit = &localToolkit;
};

// The type is made and destroyed through the factory alone, by its code. CreateObject answers an
// untyped pointer, which has to be cast back before it can be used as a toolkit.
TEST(ModelToolkitType, IsMadeAndDestroyedUnderItsCode)
{
    FactoryScope scope({RegisterToolkitTypes});
    void* made = scope.Factory().CreateObject(Code::ModelToolkit);
    EXPECT_NE(dynamic_cast<ModelToolkit*>(static_cast<ModelToolkit*>(made)), nullptr);
    scope.Factory().DestroyObject(made);
    EXPECT_EQ(scope.LiveCount(), 0u);
}

struct EdgeCase {
    const char* name;
    int vertices;
    std::vector<std::array<int, 3>> faces;
    // Distinct sides, with a side shared by two faces counted once. Two triangles with a common
    // side give 3 + 3 - 1 = 5, and a tetrahedron gives 4 * 3 / 2 = 6.
    int edges;
    int shared;  // edges with a second face
};

class EdgeTable : public Instancing, public testing::WithParamInterface<EdgeCase> {};

// Walks the edge table once, counting edges that have a second face and collecting the vertex
// pairs. The count alone would not notice one side stored twice and another left out; the set of
// pairs does.
TEST_P(EdgeTable, OneEdgePerDistinctSideWithTheFacesOnEitherSide)
{
    const EdgeCase& c = GetParam();
    ModelBuilder built;
    built.Vertices(c.vertices);
    for (const auto& face : c.faces)
        built.Faces({face});
    SceneObject* object = Place(built.model);

    ASSERT_EQ(object->GetEdgeCount(), c.edges);
    int shared = 0;
    std::set<std::pair<Vertex*, Vertex*>> sides;
    for (int e = 0; e < c.edges; ++e) {
        Edge* edge = object->GetEdge(e);
        ASSERT_NE(edge, nullptr);
        EXPECT_NE(edge->GetFirstFace(), nullptr);
        // The comparison adds 1 for an edge between two faces and 0 for one on the border.
        shared += edge->GetSecondFace() != nullptr;
        Vertex* p = edge->GetVertex(0);
        Vertex* q = edge->GetVertex(1);
        // Sorting the two pointers makes p-q and q-p the same key, so a side stored again in the
        // opposite direction fails the insert.
        EXPECT_TRUE(sides.insert(std::minmax(p, q)).second) << "each side once";
        // Looking the vertex up by its own index must lead back to the same pointer. An edge that
        // still pointed at the model's vertex would fail here, although its index is the same.
        EXPECT_EQ(p, object->GetVertex(p->GetIndex())) << "the object's own vertices";
    }
    EXPECT_EQ(shared, c.shared);
    EXPECT_EQ(ReleaseAll(built.model, {object}), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTable,
    testing::Values(EdgeCase{"OneTriangle", 3, {{0, 1, 2}}, 3, 0},
                    EdgeCase{"SharedSide", 4, {{0, 1, 2}, {2, 1, 3}}, 5, 1},
                    EdgeCase{"Tetrahedron", 4, {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}}, 6, 6},
                    EdgeCase{"NoFaces", 3, {}, 0, 0}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// Edges are numbered as their sides are first met, ab, bc, ca for each face. Face (0, 1, 2) gives
// edges 0 to 2. In face (2, 1, 3) the side 2-1 is found again as edge 1, so its other sides become
// edge 3 (1-3) and edge 4 (3-2).
TEST_F(Instancing, SharedEdgeKeepsTheFirstFacesOrder)
{
    ModelBuilder built;
    built.Vertices(4).Faces({{0, 1, 2}, {2, 1, 3}});
    SceneObject* object = Place(built.model);
    Edge* shared = object->GetEdge(1);
    EXPECT_EQ(shared->GetVertex(0), object->GetVertex(1));
    EXPECT_EQ(shared->GetVertex(1), object->GetVertex(2));
    EXPECT_EQ(shared->GetFirstFace(), object->GetFace(0));
    EXPECT_EQ(shared->GetSecondFace(), object->GetFace(1));
    Edge* first = object->GetEdge(0);
    EXPECT_EQ(first->GetVertex(0), object->GetVertex(0));
    EXPECT_EQ(first->GetSecondFace(), nullptr);
    EXPECT_EQ(object->GetEdge(4)->GetVertex(0), object->GetVertex(3)) << "side ca of the second face";
    ReleaseAll(built.model, {object});
}

// Three faces meet at the side 0-1, so 9 sides make 9 - 2 = 7 edges. An edge has room for two
// faces: face 1 takes the second place of edge 0 and face 2 then replaces it.
TEST_F(Instancing, SideMetByAThirdFaceTakesItAsSecondFace)
{
    ModelBuilder built;
    built.Vertices(5).Faces({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
    SceneObject* object = Place(built.model);
    EXPECT_EQ(object->GetEdgeCount(), 7);
    EXPECT_EQ(object->GetEdge(0)->GetSecondFace(), object->GetFace(2)) << "the latest face wins";
    ReleaseAll(built.model, {object});
}

// Two objects of one model show both halves of the rule: indices and values are equal, pointers
// are not. The polygon starts at vertex 3, so that an outline copied in vertex order instead of
// its own order would be noticed.
TEST_F(Instancing, EachObjectGetsItsOwnCopiesWithTheModelsIndices)
{
    ModelBuilder built;
    built.Vertices(4).Faces({{0, 1, 2}, {2, 1, 3}}).Polygon({3, 0, 1});
    SceneObject* first = Place(built.model);
    SceneObject* second = Place(built.model);
    for (SceneObject* object : {first, second}) {
        ASSERT_EQ(object->GetVertexCount(), 4);
        ASSERT_EQ(object->GetFaceCount(), 2);
        ASSERT_EQ(object->GetPolygonCount(), 1);
        for (int i = 0; i < 4; ++i) {
            Vertex* copy = object->GetVertex(i);
            EXPECT_NE(copy, built.vertices[i]);
            EXPECT_EQ(copy->GetIndex(), i);
            // The model's element must still have its own index after the copying, because later
            // objects are instanced from the same model.
            EXPECT_EQ(built.vertices[i]->GetIndex(), i);
            EXPECT_EQ(copy->GetCoord(2), 3.0f * i);
            EXPECT_EQ(copy->GetBoneIndex(0), i);
        }
        Face* face = object->GetFace(1);
        EXPECT_EQ(face->GetIndex(), 1);
        EXPECT_EQ(built.faces[1]->GetIndex(), 1);
        // Face 1 is (2, 1, 3). Its corners must be found again among the object's vertices by
        // index, not carried over as pointers into the model.
        EXPECT_EQ(face->GetVertex(0), object->GetVertex(2));
        EXPECT_EQ(face->GetVertex(2), object->GetVertex(3));
        TexCoord pair;
        face->GetTexCoord(1, pair);
        EXPECT_EQ(pair.v, 0.75f);

        ::Polygon* polygon = object->GetGroup(0);
        EXPECT_NE(polygon, built.polygons[0]);
        EXPECT_EQ(polygon->GetIndex(), 0);
        EXPECT_EQ(polygon->GetResponseMode(), 2);
        std::vector<Vertex*> outline(polygon->VerticesBegin(), polygon->VerticesEnd());
        // Compares pointers, so it checks the order 3, 0, 1 and also that the outline refers to
        // this object's copies.
        EXPECT_EQ(outline, (std::vector<Vertex*>{object->GetVertex(3), object->GetVertex(0), object->GetVertex(1)}));
        ASSERT_EQ(polygon->GetTexCoordCount(), 3);
        EXPECT_EQ(polygon->TexCoordsBegin()->u, 1.5f);
    }
    EXPECT_NE(first->GetVertex(0), second->GetVertex(0));
    EXPECT_NE(first->GetEdge(0), second->GetEdge(0));
    EXPECT_EQ(ReleaseAll(built.model, {first, second}), 0u);
}

// The corner index -1 leaves face 1 without a vertex there. Instancing throws when it reaches that
// face, with three vertices and face 0 already stored in the object, where the later destruction
// finds them.
TEST_F(Instancing, FaceWithAMissingCornerIsRefusedAndWhatWasMadeStays)
{
    ModelBuilder built;
    built.Vertices(3).Faces({{0, 1, 2}, {0, -1, 2}});
    SceneObject* object = ModelFacade::Instance()->NewSceneObject(built.model, 0);
    EXPECT_THROW(toolkit->InstanceMesh(object), NullPointerException);
    EXPECT_EQ(object->GetVertexCount(), 3);
    EXPECT_NE(object->GetFace(0), nullptr);
    // The slot of the refused face stays null, so code that walks the faces of a half-made object
    // has to expect null entries.
    EXPECT_EQ(object->GetFace(1), nullptr);
    EXPECT_EQ(ReleaseAll(built.model, {object}), 0u) << "nothing made was lost";
}

// An outline vertex is translated through the model's own vertices, and this one is not among
// them. It lives on the stack and not in the factory, so the live count does not include it.
TEST_F(Instancing, OutlineVertexFromOutsideTheModelIsRefused)
{
    ModelBuilder built;
    built.Vertices(3).Polygon({0, 1, 2});
    Vertex stranger;
    built.polygons[0]->AddVertex(&stranger);
    SceneObject* object = ModelFacade::Instance()->NewSceneObject(built.model, 0);
    EXPECT_THROW(toolkit->InstanceMesh(object), NullPointerException);
    EXPECT_EQ(ReleaseAll(built.model, {object}), 0u);
}

// An object may have no model: both instancing calls then do nothing, and the object can be
// destroyed as usual. Destroying a null object and releasing a null model are accepted as well.
TEST_F(Instancing, ObjectWithoutModelGetsNothing)
{
    SceneObject* object = ModelFacade::Instance()->NewSceneObject(nullptr, 0);
    toolkit->InstanceMesh(object);
    toolkit->InstanceSkeleton(object);
    EXPECT_EQ(object->GetVertexCount(), 0);
    EXPECT_EQ(object->GetSkeleton(), nullptr);
    toolkit->DestroySceneObject(object);
    toolkit->DestroySceneObject(nullptr);
    toolkit->ReleaseModel(nullptr);
    EXPECT_EQ(scope.LiveCount(), 0u);
}

struct PoseCase {
    const char* name;
    // One list for each bone, holding the indices of its children. An index may name a bone that
    // does not exist, and the links may form a cycle.
    std::vector<std::vector<int>> children;
    int root;
    int extraSlots;
    // In ascending order, because the test collects the joints by walking the keys from 0 up.
    std::vector<int> jointed;  // bones that get a joint
};

class PoseTable : public Instancing, public testing::WithParamInterface<PoseCase> {};

// The pose has one key slot per bone, reachable or not, and joints are made by following the
// children from the root. Three bones with only 0 and 1 linked give three slots, of which slot 2
// stays null. A cycle must end with one joint for each bone, and a root index of 5 among two bones
// gives a pose without joints.
TEST_P(PoseTable, OneJointPerReachableBoneAtItsIndex)
{
    const PoseCase& c = GetParam();
    ModelBuilder built;
    built.Vertices(1).Skeleton(c.children, c.root, c.extraSlots);
    SceneObject* object = Place(built.model);
    toolkit->InstanceSkeleton(object);
    Keyframe* pose = object->GetSkeleton();
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->GetKeyCount(), static_cast<int>(c.children.size()));
    std::vector<int> jointed;
    for (int b = 0; b < pose->GetKeyCount(); ++b) {
        // A null key is a bone that the walk from the root did not reach. It is skipped here and
        // shows up as an index missing from the list.
        if (BoneKey* key = pose->GetKey(b)) {
            EXPECT_NE(dynamic_cast<Joint*>(key), nullptr);
            EXPECT_EQ(key->GetBone(), b);
            jointed.push_back(b);
        }
    }
    EXPECT_EQ(jointed, c.jointed);
    EXPECT_EQ(ReleaseAll(built.model, {object}), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PoseTable,
    testing::Values(PoseCase{"Tree", {{3, 1}, {2}, {}, {}}, 0, 0, {0, 1, 2, 3}},
                    PoseCase{"RootNotFirst", {{}, {0, 2}, {}}, 1, 0, {0, 1, 2}},
                    PoseCase{"EmptyChildSlotsSkipped", {{1}, {}}, 0, 2, {0, 1}},
                    PoseCase{"UnreachableBoneHasNoJoint", {{1}, {}, {}}, 0, 0, {0, 1}},
                    PoseCase{"CycleRefused", {{1}, {2}, {0, 1}}, 0, 0, {0, 1, 2}},
                    PoseCase{"TwoParents", {{1, 2}, {2}, {}}, 0, 0, {0, 1, 2}},
                    PoseCase{"ChildOutOfRange", {{7}}, 0, 0, {0}},
                    PoseCase{"RootOutOfRange", {{}, {}}, 5, 0, {}},
                    PoseCase{"NoBones", {}, 0, 0, {}}),
    [](const testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

// No skeleton means no pose at all, unlike a skeleton without bones, for which the table above
// expects a pose with zero keys.
TEST_F(Instancing, ModelWithoutSkeletonGivesNoPose)
{
    ModelBuilder built;
    built.Vertices(3).Faces({{0, 1, 2}});
    SceneObject* object = Place(built.model);
    toolkit->InstanceSkeleton(object);
    EXPECT_EQ(object->GetSkeleton(), nullptr);
    EXPECT_EQ(ReleaseAll(built.model, {object}), 0u);
}

// The model is released without any object having been placed, so the count covers exactly what
// the builder made.
TEST_F(Instancing, ReleaseTakesEveryElementOfAFullModel)
{
    ModelBuilder built;
    built.Vertices(3).Faces({{0, 1, 2}}).Polygon({0, 1, 2}).Skeleton({{1}, {}}).Animation(2, 2).SwitchAndTexture();
    toolkit->ReleaseModel(built.model);
    EXPECT_EQ(scope.LiveCount(), 0u);
}

TEST_F(Instancing, ReleaseCopesWithAMissingKeyframeAndNoSkeleton)
{
    ModelBuilder built;
    built.Vertices(2).Animation(3, 1, 1);
    toolkit->ReleaseModel(built.model);
    EXPECT_EQ(scope.LiveCount(), 0u);
}

// A fighter owns more than its mesh: action states with their steps and sound cues also have to go
// with it. ReleaseAll finds anything left behind as a live object.
TEST_F(Instancing, DestroyingAFighterTakesItsCopiesPoseStatesStepsAndCues)
{
    ModelBuilder built;
    built.Vertices(4).Faces({{0, 1, 2}, {2, 1, 3}}).Skeleton({{1}, {}});
    PlayerActor* player = ModelFacade::Instance()->NewPlayerActor(built.model, 2);
    toolkit->InstanceMesh(player);
    toolkit->InstanceSkeleton(player);
    EngineFacade& engine = *EngineFacade::Instance();
    EntityBody& body = player->GetBody();
    for (ActionId id : {0, 1, 14}) {
        ActionState* state = engine.NewActionState();
        // The step slots have to exist before SetStep fills them.
        state->AllocSteps(2);
        state->SetStep(0, engine.NewActionStepByIndex(0, 0, 50, 0));
        state->SetStep(1, engine.NewActionStepByName("walk", 1, 50, 0));
        body.SetState(id, state);
    }
    body.SetState(7, body.FindState(1));  // registered twice: released once
    body.SetStateSound(1, engine.NewStateSound(1, 3, 0));
    // No action state is registered under 2, so this cue is found only if cues are released apart
    // from the states.
    body.SetStateSound(2, engine.NewStateSound(2, 4, 1));
    EXPECT_EQ(ReleaseAll(built.model, {player}), 0u);
}

// A program that carries only some of the model's classes: the facade answers null for the
// others, which instancing must report as a failed creation.
template <class T, TypeCode C>
void RegisterPart(ObjectTracker& factory)
{
    // Makes a default object of type T under code C. The creation argument is ignored, so the
    // facade's request for a part needs nothing but its type code.
    RegisterType<T>(factory, C, [](const void*) -> void* { return new T; });
}

// Pairs each part's type code with the function that registers it, so that a test can register the
// whole table apart from one entry.
const std::pair<TypeCode, void (*)(ObjectTracker&)> InstancingParts[] = {
    {Code::Vertex, RegisterPart<Vertex, Code::Vertex>},       {Code::Face, RegisterPart<Face, Code::Face>},
    {Code::Polygon, RegisterPart<Polygon, Code::Polygon>},    {Code::Edge, RegisterPart<Edge, Code::Edge>},
    {Code::Keyframe, RegisterPart<Keyframe, Code::Keyframe>}, {Code::Joint, RegisterPart<Joint, Code::Joint>},
};

struct Missing {
    const char* name;
    TypeCode code;
};

class MissingPart : public testing::TestWithParam<Missing> {};

// Takes away one part type at a time. Vertex, face, polygon and edge are needed by InstanceMesh,
// keyframe and joint by InstanceSkeleton, so both calls stand inside the expected throw.
TEST_P(MissingPart, InstancingRaisesTheAllocationFailureAndLosesNothing)
{
    const TypeCode missing = GetParam().code;
    // The scene types are registered in full, because the object itself must still be created;
    // only the part named by the row is left out.
    FactoryScope scope{{RegisterSceneTypes, [missing](ObjectTracker& factory) {
                            for (const auto& [code, registerPart] : InstancingParts)
                                if (code != missing)
                                    registerPart(factory);
                        }}};
    // The model is the test's own: only the object and its parts go through the factory.
    Vertex corners[3];
    Face face;
    Polygon polygon;
    // Two linked bones give the skeleton a root and a child, and the mesh above has at least one
    // of each kind of part, so every row has something that needs its missing type.
    Bone root, child;
    Skeleton skeleton;
    Model model;
    for (Vertex& corner : corners) {
        model.AddVertex(&corner);
        polygon.AddVertex(&corner);
    }
    for (int c = 0; c < 3; ++c)
        face.SetVertex(c, &corners[c]);
    model.AddFace(&face);
    model.AddPolygon(&polygon);
    root.SetIndex(0);
    root.AllocChildren(1);
    root.AddChild(1);
    child.SetIndex(1);
    skeleton.AllocBones(2);
    skeleton.SetBone(0, &root);
    skeleton.SetBone(1, &child);
    skeleton.SetRootIndex(0);
    model.SetSkeleton(&skeleton);

    ModelToolkit toolkit;
    SceneObject* object = ModelFacade::Instance()->NewSceneObject(&model, 0);
    EXPECT_THROW(
        {
            toolkit.InstanceMesh(object);
            toolkit.InstanceSkeleton(object);
        },
        MemoryAllocateException);
    // Only the object is destroyed here. The model and its elements are locals and must not be
    // passed to ReleaseModel.
    toolkit.DestroySceneObject(object);
    EXPECT_EQ(scope.LiveCount(), 0u) << "the parts made before the failure stay with the object";
}

INSTANTIATE_TEST_SUITE_P(EveryPart, MissingPart,
                         testing::Values(Missing{"Vertex", Code::Vertex}, Missing{"Face", Code::Face},
                                         Missing{"Polygon", Code::Polygon}, Missing{"Edge", Code::Edge},
                                         Missing{"Keyframe", Code::Keyframe}, Missing{"Joint", Code::Joint}),
                         [](const testing::TestParamInfo<Missing>& info) { return info.param.name; });

}  // namespace
