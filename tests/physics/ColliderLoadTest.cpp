/*
 * Loads colliders from model files written for the test and checks both the result and what stays
 * tracked afterwards. PieceFiles writes polygons with their responses, ModelToolkit turns such a
 * file into a mesh or ladder collider, and the live count of the factory scope is compared with a
 * baseline. After a successful load one more object is tracked, the collider; after a refusal the
 * count is back at the baseline.
 */
#include <gtest/gtest.h>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/ModelTypes.h"
#include "physics/LadderCollider.h"
#include "physics/LadderPieceError.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"
#include "tests/physics/PieceFiles.h"
#include "tests/support/FactoryScope.h"

namespace {

using Polygons = std::vector<std::pair<std::vector<Vec3>, std::int32_t>>;

// The climb face shares the edge at y 200 with the top face and the edge at y 0 with the bottom
// face. It leans sideways, so the edge midpoints differ: x is (-10 + 30) / 2 = 10 above and 0
// below.
const std::vector<Vec3> ClimbFace = {{-20, 0, 0}, {20, 0, 0}, {30, 200, 0}, {-10, 200, 0}};
const std::vector<Vec3> TopFace = {{-10, 200, 0}, {30, 200, 0}, {30, 200, -40}, {-10, 200, -40}};
const std::vector<Vec3> BottomFace = {{-20, 0, 40}, {20, 0, 40}, {20, 0, 0}, {-20, 0, 0}};

class ColliderLoadTest : public ::testing::Test {
protected:
    ColliderLoadTest()
    {
        // Fetched before counting, so that anything this call leaves tracked belongs to the
        // baseline.
        ModelFacade::Instance()->GetModelLoader();
        baseline = scope.LiveCount();
    }

    // Declared first, so the types are registered before the other members are built, and the
    // scope goes after them.
    FactoryScope scope{{RegisterModelTypes, RegisterPhysicsTypes}};
    ModelToolkit toolkit;
    PieceFiles files;
    std::size_t baseline = 0;
};

TEST_F(ColliderLoadTest, AMeshPieceGivesOneFacePerPolygonWithItsResponseAndReleasesTheModel)
{
    const std::string path = files.Write("piece.mdl", {
        {{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, 0},
        {{{100, 0, 100}, {0, 0, 100}, {0, 80, 100}}, 1},
        {{{0, 80, 100}, {0, 0, 100}, {-50, 80, 100}}, 9},
    });
    const float at[3] = {5, 6, 7};
    MeshCollider* mesh = toolkit.LoadMeshCollider(path.c_str(), ColliderModes::Area, 0, at, 0, 3);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(scope.LiveCount(), baseline + 1) << "only the collider stays";
    EXPECT_EQ(mesh->GetKind(), ColliderKinds::Mesh);
    EXPECT_EQ(mesh->GetMode(), ColliderModes::Area);
    EXPECT_EQ(mesh->GetSubCell(), 3);
    EXPECT_EQ(mesh->GetPivot(2), 7.0f);
    EXPECT_EQ(mesh->GetFaceCapacity(), 3);
    EXPECT_EQ(mesh->GetResponse(0), 0);
    EXPECT_EQ(mesh->GetResponse(1), 1);
    EXPECT_EQ(mesh->GetResponse(2), 9);
    // Ten model vertices, six places.
    EXPECT_NE(mesh->GetVertex(5), nullptr);
    // Slots fill from 0 without gaps, so six distinct points end at slot 5.
    EXPECT_EQ(mesh->GetVertex(6), nullptr);
    EXPECT_EQ(mesh->GetFace(1)->GetVertexIndex(0), mesh->GetFace(0)->GetVertexIndex(2));
    EXPECT_EQ(mesh->GetFace(2)->GetVertexIndex(0), mesh->GetFace(1)->GetVertexIndex(2));
    EXPECT_EQ(mesh->GetVertex(0)[0], 0.0f) << "a given position does not move the points";
    EngineFacade::Instance()->Destroy(mesh);
    EXPECT_EQ(scope.LiveCount(), baseline);
}

TEST_F(ColliderLoadTest, ALadderPieceKnowsItsPartsAndKeys)
{
    // The bottom comes first here: the parts are found by their responses, 2 for the climb face, 3
    // for the top and 4 for the bottom, not by their order in the file.
    const std::string path = files.Write("ladder.mdl", {{BottomFace, 4}, {ClimbFace, 2}, {TopFace, 3}});
    LadderCollider* ladder = toolkit.LoadLadderCollider(path.c_str(), ColliderModes::Solid, 0, nullptr, 0, 2, 0, 3,
                                                        0, 1);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(scope.LiveCount(), baseline + 1);
    EXPECT_EQ(ladder->GetKind(), ColliderKinds::Ladder);
    EXPECT_EQ(ladder->GetClimbFace(), ladder->GetFace(1));
    EXPECT_EQ(ladder->GetTopMidpoint(0), 10.0f);
    EXPECT_EQ(ladder->GetBottomMidpoint(2), 0.0f);
    EXPECT_EQ(ladder->GetUpperCell(), 0);
    EXPECT_EQ(ladder->GetUpperSubCell(), 3);
    EXPECT_EQ(ladder->GetLowerSubCell(), 1);
    EXPECT_EQ(ladder->GetSubCell(), 2);
    EngineFacade::Instance()->Destroy(ladder);
}

TEST_F(ColliderLoadTest, APieceThatIsNoLadderIsRefusedAndLeavesNothingBehind)
{
    // Meets the climb face at (-10, 200, 0) alone, since its next corner is at x 35 instead of 30.
    const std::vector<Vec3> looseTop = {{-10, 200, 0}, {35, 200, 0}, {35, 200, -40}};
    const struct {
        const char* what;
        Polygons polygons;
    } cases[] = {
        {"no climb face", {{TopFace, 3}, {BottomFace, 4}}},
        {"no top face", {{ClimbFace, 2}, {BottomFace, 4}}},
        {"no bottom face", {{ClimbFace, 2}, {TopFace, 3}}},
        {"a top sharing one corner", {{ClimbFace, 2}, {looseTop, 3}, {BottomFace, 4}}},
        {"a bottom face of two corners", {{ClimbFace, 2}, {TopFace, 3}, {{{-20, 0, 0}, {20, 0, 0}}, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = files.Write("refused.mdl", c.polygons);
        // Caught by hand because the exception's fields are checked too; the failure line is
        // reached when nothing was thrown.
        try {
            toolkit.LoadLadderCollider(path.c_str(), ColliderModes::Solid, 0, nullptr, 0, 2, 0, 3, 0, 1);
            ADD_FAILURE() << "accepted";
        } catch (const FileNotMatchException& e) {
            EXPECT_STREQ(e.GetRequiredType(), "MDL");
            EXPECT_STREQ(e.GetLocate(), "ModelToolkit::LoadLadderCollider");
            EXPECT_NE(e.GetDescript(), nullptr);
        }
        // Counted after each case, so a leak is reported under the case that caused it.
        EXPECT_EQ(scope.LiveCount(), baseline);
    }
}

TEST_F(ColliderLoadTest, AFileThatCannotBeReadFailsAsTheLoaderDoes)
{
    const std::string missing = files.Path("missing.mdl");
    EXPECT_THROW(toolkit.LoadMeshCollider(missing.c_str(), 0, 0, nullptr, 0, 0), FileNotMatchException);
    EXPECT_THROW(toolkit.LoadLadderCollider(missing.c_str(), 0, 0, nullptr, 0, 0, 0, 1, 0, 0), FileNotMatchException);
    EXPECT_EQ(scope.LiveCount(), baseline);
}

// Without the collider classes the facade answers null: a failed creation, the piece released.
TEST(ColliderLoadWithoutColliders, RaisesTheAllocationFailureAndReleasesThePiece)
{
    FactoryScope scope{{RegisterModelTypes}};
    ModelToolkit toolkit;
    PieceFiles files;
    ModelFacade::Instance()->GetModelLoader();
    const std::size_t baseline = scope.LiveCount();
    // These faces make a complete ladder, so the shape gives the second load no reason to fail.
    const std::string path = files.Write("piece.mdl", {{ClimbFace, 2}, {TopFace, 3}, {BottomFace, 4}});
    EXPECT_THROW(toolkit.LoadMeshCollider(path.c_str(), 0, 0, nullptr, 0, 0), MemoryAllocateException);
    EXPECT_THROW(toolkit.LoadLadderCollider(path.c_str(), 0, 0, nullptr, 0, 2, 0, 3, 0, 1), MemoryAllocateException);
    EXPECT_EQ(scope.LiveCount(), baseline);
}

}  // namespace
