/*
 * Loads the stage's files back through the game's own loaders and tests the geometry they yield. A
 * StageScope must be alive around both checks, because the loaders get their objects from the
 * factory it hands to the facades. A collision piece is first tested face by face and then by the
 * rules of its kind: ladder, area or solid. The visible map is tested for its textures and faces.
 * Failures leave as std::runtime_error, after the loaded object has been given back.
 */
#include "tools/resources/StageCheck.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/Face.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/Texture.h"
#include "physics/ColliderFace.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"

namespace {

// Never returns, so callers may use a pointer right after the test that would have failed on null.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error(file.string() + ": " + what);
}

// How far point p stands in front of the face's plane.
float Ahead(const MeshCollider& mesh, const ColliderFace& face, const float* p)
{
    // One corner is enough, as all points of a plane give the same result. With a unit normal the
    // sum is a distance: for a floor at height 500 facing up, a point at 503 gives 3, one at 480
    // gives -20.
    const float* a = mesh.GetVertex(face.GetVertexIndex(0));
    float d = 0;
    for (int i = 0; i < 3; ++i)
        d += (p[i] - a[i]) * face.GetNormal(i);
    return d;
}

// Compares the squared length with 1, which spares the root. A collapsed face with a zero normal
// gives 0 and fails.
bool IsUnit(const ColliderFace& face)
{
    float length = 0;
    for (int i = 0; i < 3; ++i)
        length += face.GetNormal(i) * face.GetNormal(i);
    return std::fabs(length - 1.0f) < 1e-3f;
}

// Runs before the checks by kind, which dereference the faces without testing them again.
void CheckFaces(const MeshCollider& mesh, const std::filesystem::path& file)
{
    if (mesh.GetFaceCapacity() == 0)
        Fail(file, "no faces");
    for (std::int32_t i = 0; i < mesh.GetFaceCapacity(); ++i) {
        const ColliderFace* face = mesh.GetFace(i);
        if (!face || face->GetCount() < 3 || !IsUnit(*face))
            Fail(file, "face " + std::to_string(i) + " is missing or degenerate");
    }
}

void CheckLadder(LadderCollider& ladder, const std::filesystem::path& file)
{
    if (ladder.GetFaceCapacity() != 3 || !ladder.GetClimbFace() || !ladder.GetTopFace() || !ladder.GetBottomFace())
        Fail(file, "a ladder needs exactly a climb, a top and a bottom face");
    // Written as a negated comparison so that equal heights, and values that are not numbers, fail
    // as well.
    if (!(ladder.GetTopMidpoint(1) > ladder.GetBottomMidpoint(1)))
        Fail(file, "the ladder's top does not stand above its bottom");
    // 0.99 lets a face tilt by about 8 degrees from level.
    if (ladder.GetTopFace()->GetNormal(1) < 0.99f || ladder.GetBottomFace()->GetNormal(1) < 0.99f)
        Fail(file, "the ladder's top and bottom faces must face up");
    if (std::fabs(ladder.GetClimbNormal(1)) > 1e-3f)
        Fail(file, "the climb face must stand upright");
}

// In a convex volume with outward faces no vertex lies in front of any face's plane, so every face
// is tried against every vertex. A face turned inward has the opposite corners in front of it and
// fails.
void CheckArea(const MeshCollider& area, const std::filesystem::path& file)
{
    bool underside = false;
    for (std::int32_t i = 0; i < area.GetFaceCapacity(); ++i) {
        const ColliderFace& face = *area.GetFace(i);
        underside = underside || face.GetNormal(1) < -0.99f;
        // The vertices end at the first null entry, or at the capacity if there is none.
        for (std::int32_t v = 0; v < area.GetVertexCapacity() && area.GetVertex(v); ++v) {
            if (Ahead(area, face, area.GetVertex(v)) > 1e-3f)
                Fail(file, "the area is not a convex volume with outward faces");
        }
    }
    if (!underside)
        Fail(file, "the area has no underside");
}

void CheckSolid(const MeshCollider& solid, const std::filesystem::path& file)
{
    for (std::int32_t i = 0; i < solid.GetFaceCapacity(); ++i) {
        const ColliderFace& face = *solid.GetFace(i);
        const FaceResponse response = solid.GetResponse(i);
        // Response and direction must agree: an upright face with response 0 fails, and so does a
        // face looking down, whatever its response.
        const bool floor = response == 0 && face.GetNormal(1) > 0.99f;
        const bool wall = response == 1 && std::fabs(face.GetNormal(1)) < 1e-3f;
        if (!floor && !wall)
            Fail(file, "face " + std::to_string(i) + " is neither a floor facing up nor an upright wall");
    }
}

bool IsPowerOfTwo(std::uint32_t n)
{
    // A power of two shares no bit with the number below it: 256 & 255 is 0, but 384 & 383 is 256.
    // Zero would pass that test and is excluded first.
    return n != 0 && (n & (n - 1)) == 0;
}

}  // namespace

StageScope::StageScope() : factory(new GameObjectFactory)
{
    // Both sets of types are registered before the facades are given the factory, so they never
    // hold an unfinished one.
    RegisterModelTypes(*factory);
    RegisterPhysicsTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
}

StageScope::~StageScope()
{
    // The cached loader goes first, while its factory still exists; then both facades let go of
    // the factory before it is deleted, so neither keeps a dangling pointer.
    ModelFacade::Instance()->DestroyCachedLoader();
    ModelFacade::Instance()->SetFactory(nullptr);
    EngineFacade::Instance()->SetFactory(nullptr);
    delete factory;
}

void CheckStagePiece(const StagePieceSpec& piece, const std::filesystem::path& file)
{
    ModelToolkit toolkit;
    const std::string path = file.string();
    // Declared outside the try block so that the handlers can release it too.
    MeshCollider* mesh = nullptr;
    try {
        if (piece.kind == StagePieceSpec::Kind::Ladder) {
            LadderCollider* ladder = toolkit.LoadLadderCollider(path.c_str(), 0, 0, nullptr, 0, piece.subCell, 0,
                                                                piece.upperSubCell, 0, piece.lowerSubCell);
            // Stored before the checks run, since a failing check throws and the handler below
            // releases the collider through this pointer.
            mesh = ladder;
            CheckFaces(*ladder, file);
            CheckLadder(*ladder, file);
        } else {
            const bool area = piece.kind == StagePieceSpec::Kind::Area;
            mesh = toolkit.LoadMeshCollider(path.c_str(), area ? 1 : 0, 0, nullptr, 0, piece.subCell);
            CheckFaces(*mesh, file);
            if (area)
                CheckArea(*mesh, file);
            else
                CheckSolid(*mesh, file);
        }
    } catch (const KeshException& error) {
        // A loader's exception is turned into the std::runtime_error that the header promises,
        // with the file's name added.
        EngineFacade::Instance()->Destroy(mesh);
        Fail(file, std::string("the collider loader refused it (") + error.GetName() + ")");
    } catch (...) {
        // Failures from the checks arrive here: the collider is released and the exception passes
        // on unchanged.
        EngineFacade::Instance()->Destroy(mesh);
        throw;
    }
    EngineFacade::Instance()->Destroy(mesh);
}

void CheckStageMap(const std::filesystem::path& file)
{
    ModelToolkit toolkit;
    Model* model = nullptr;
    try {
        model = ModelFacade::Instance()->GetModelLoader()->Load(file.string().c_str());
    } catch (const KeshException& error) {
        Fail(file, std::string("the model loader refused it (") + error.GetName() + ")");
    }
    // Problems are noted rather than thrown, so that the model is released first. A later problem
    // replaces an earlier one, and only the last is reported.
    std::string problem;
    std::set<TextureRef> handles;
    std::set<std::string> names;
    for (auto entry = model->TexturesBegin(); entry != model->TexturesEnd(); ++entry) {
        const Texture& texture = *entry->second;
        handles.insert(entry->first);
        if (!IsPowerOfTwo(texture.GetWidth()) || !IsPowerOfTwo(texture.GetHeight()) || texture.GetWidth() > 1024 ||
            texture.GetHeight() > 1024 || !texture.GetPixels())
            problem = "a texture is not a power-of-two image of at most 1024";
        if (!names.insert(texture.GetName() ? texture.GetName() : "").second)
            problem = "two textures share a name";
    }
    if (model->GetFaceCount() == 0 || model->GetPolygonCount() != 0)
        problem = "the map must hold faces and no polygons";
    for (auto face = model->FacesBegin(); face != model->FacesEnd(); ++face) {
        // The face's handle must be one of the keys gathered from the model's textures above, so
        // that loop has to come first.
        if (!handles.count((*face)->GetTexture()))
            problem = "a face is not textured";
    }
    toolkit.ReleaseModel(model);
    if (!problem.empty())
        Fail(file, problem);
}
