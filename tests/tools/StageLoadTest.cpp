/*
 * Loads the pieces listed in StagePieceRows one at a time through the toolkit and checks what
 * comes back against the row. A ladder row is checked for its face count, linked sub-cells and
 * climb direction; a mesh row for its face normals, by rules that depend on its mode. Pieces are
 * destroyed before the next one loads, so none relies on another. A failed ASSERT ends the test at
 * that piece, while a failed EXPECT lets the loop go on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/ModelTypes.h"
#include "physics/ColliderFace.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"
#include "tests/support/FactoryScope.h"
#include "tests/tools/StageFiles.h"

namespace {

class StageLoadTest : public ::testing::Test {
protected:
    // Must stay above toolkit: members are built in declaration order and destroyed in reverse, so
    // the scope outlives the toolkit.
    FactoryScope scope{{RegisterModelTypes, RegisterPhysicsTypes}};
    ModelToolkit toolkit;
};

float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Every vertex of the mesh stands behind or on every face's plane.
bool IsClosedOutward(const MeshCollider& mesh)
{
    for (std::int32_t i = 0; i < mesh.GetFaceCapacity(); ++i) {
        const ColliderFace& face = *mesh.GetFace(i);
        const float normal[3] = {face.GetNormal(0), face.GetNormal(1), face.GetNormal(2)};
        // Any corner of the face serves as the plane's reference point.
        const float* a = mesh.GetVertex(face.GetVertexIndex(0));
        // Stops at the capacity or at the first null vertex, whichever comes first.
        for (std::int32_t v = 0; v < mesh.GetVertexCapacity() && mesh.GetVertex(v); ++v) {
            const float* p = mesh.GetVertex(v);
            const float d[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
            // Positive means in front of the face. With a bottom face at y 0 and normal (0, -1,
            // 0), a vertex at y 100 gives -100 and passes; a flipped normal gives 100 and fails.
            if (Dot(d, normal) > 1e-3f)
                return false;
        }
    }
    // Also reached by a mesh without faces, so the caller asserts a positive face count first.
    return true;
}

TEST_F(StageLoadTest, EveryPieceLoadsAsItsColliderKind)
{
    for (const StagePieceRow& row : StagePieceRows()) {
        SCOPED_TRACE(row.name);
        const std::string path = StagePiecePath(row.name);
        if (row.ladder) {
            // Declared outside the assertion, which wraps its statement in a block of its own.
            LadderCollider* ladder = nullptr;
            ASSERT_NO_THROW(ladder = toolkit.LoadLadderCollider(path.c_str(), row.mode, 0, nullptr, 0, row.subCell, 0,
                                                                row.upper, 0, row.lower));
            ASSERT_NE(ladder, nullptr);
            EXPECT_EQ(ladder->GetKind(), ColliderKinds::Ladder);
            EXPECT_EQ(ladder->GetFaceCapacity(), 3);
            EXPECT_EQ(ladder->GetUpperSubCell(), row.upper);
            EXPECT_EQ(ladder->GetLowerSubCell(), row.lower);
            EXPECT_GT(ladder->GetTopMidpoint(1), ladder->GetBottomMidpoint(1));
            // Climbers stand on the +z side and face -z, as the way table expects.
            EXPECT_NEAR(ladder->GetClimbNormal(2), 1.0f, 1e-5f);
            EngineFacade::Instance()->Destroy(ladder);
            continue;
        }
        MeshCollider* mesh = nullptr;
        ASSERT_NO_THROW(mesh = toolkit.LoadMeshCollider(path.c_str(), row.mode, 0, nullptr, 0, row.subCell));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetKind(), ColliderKinds::Mesh);
        ASSERT_GT(mesh->GetFaceCapacity(), 0);
        bool underside = false;
        for (std::int32_t i = 0; i < mesh->GetFaceCapacity(); ++i) {
            const ColliderFace* face = mesh->GetFace(i);
            ASSERT_NE(face, nullptr);
            // One face pointing almost straight down is enough.
            underside = underside || face->GetNormal(1) < -0.99f;
            if (row.mode == 0) {
                const FaceResponse response = mesh->GetResponse(i);
                EXPECT_TRUE(response == 0 || response == 1) << "face " << i << " response " << response;
                if (response == 0)
                    EXPECT_NEAR(face->GetNormal(1), 1.0f, 1e-5f) << "floors face up";
                else
                    EXPECT_NEAR(face->GetNormal(1), 0.0f, 1e-5f) << "walls stand upright";
            }
        }
        if (row.mode == 1) {
            EXPECT_TRUE(underside) << "an area needs a bottom face";
            EXPECT_TRUE(IsClosedOutward(*mesh)) << "an area is a convex volume with outward faces";
        }
        EngineFacade::Instance()->Destroy(mesh);
    }
}

}  // namespace
