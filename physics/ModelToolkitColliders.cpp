// The model toolkit's collider loaders: a stage collision piece read from a model file.
#include <array>
#include <new>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/FacadeRequire.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/Polygon.h"
#include "model/Vertex.h"
#include "physics/LadderCollider.h"
#include "physics/LadderPieceError.h"
#include "physics/MeshCollider.h"
#include "render/ModelToolkit.h"

namespace {

// The caller owes the returned model a ReleaseModel. A missing reader and a failed load end in the
// same exception, so the result is never null.
Model* LoadPiece(const char* path)
{
    ModelReader* loader = ModelFacade::Instance()->GetModelLoader();
    if (!loader)
        throw NullPointerException();
    Model* model = loader->Load(path);
    if (!model)
        throw NullPointerException();
    return model;
}

// Every polygon of the model, in order, as one face with the polygon's response mode.
void AddPolygons(MeshCollider& collider, const Model& model)
{
    for (auto entry = model.PolygonsBegin(); entry != model.PolygonsEnd(); ++entry) {
        const Polygon* polygon = *entry;
        if (!polygon)
            continue;
        // Null corners are left out and the rest close up: corners A, null, C, D reach AddFace as
        // three points, and the normal comes from A, C and D.
        std::vector<std::array<float, 3>> copies;
        for (auto corner = polygon->VerticesBegin(); corner != polygon->VerticesEnd(); ++corner) {
            if (*corner)
                copies.push_back({(*corner)->GetCoord(0), (*corner)->GetCoord(1), (*corner)->GetCoord(2)});
        }
        // Pointers are taken only once copies is complete, because a growing vector may move its
        // elements and leave earlier pointers dangling. They need to last only until AddFace
        // returns, since the mesh stores the coordinates by value.
        std::vector<const float*> points;
        for (const auto& copy : copies)
            points.push_back(copy.data());
        collider.AddFace(points.data(), static_cast<std::int32_t>(points.size()), polygon->GetResponseMode());
    }
}

// Loads the piece, makes the collider for its counts and fills it; the model is released
// on every way out, and a collider that could not be filled is destroyed.
template <class C, class Make>
C* LoadCollider(ModelToolkit& toolkit, const char* path, Make make)
{
    // Loading stays outside the try block: if it throws, there is no model to release yet.
    Model* model = LoadPiece(path);
    C* collider = nullptr;
    try {
        // The model's counts become the collider's fixed capacities, so they must be known before
        // any polygon is added.
        collider = Require(make(model->GetPolygonCount(), model->GetVertexCount()));
        AddPolygons(*collider, *model);
    } catch (...) {
        toolkit.ReleaseModel(model);
        EngineFacade::Instance()->Destroy(collider);
        // The cleanup is done by now, so the current exception is thrown again just to sort it by
        // type. A failed allocation leaves as MemoryAllocateException; anything else passes
        // through unchanged.
        try {
            throw;
        } catch (const std::bad_alloc&) {
            throw MemoryAllocateException();
        }
    }
    toolkit.ReleaseModel(model);
    return collider;
}

}  // namespace

MeshCollider* ModelToolkit::LoadMeshCollider(const char* path, std::int32_t mode, std::uint8_t movable,
                                             const float* position, std::int32_t cell, std::int32_t subCell)
{
    // The lambda captures by reference, which holds because LoadCollider calls it before
    // returning. The collider comes from the engine, so it is given back through the engine's
    // Destroy and not with delete.
    return LoadCollider<MeshCollider>(*this, path, [&](std::int32_t faces, std::int32_t vertices) {
        return EngineFacade::Instance()->NewMeshCollider(faces, vertices, mode, movable, position, cell, subCell);
    });
}

LadderCollider* ModelToolkit::LoadLadderCollider(const char* path, std::int32_t mode, std::uint8_t movable,
                                                 const float* position, std::int32_t cell, std::int32_t subCell,
                                                 std::int32_t upperCell, std::int32_t upperSubCell,
                                                 std::int32_t lowerCell, std::int32_t lowerSubCell)
{
    LadderCollider* ladder = LoadCollider<LadderCollider>(*this, path, [&](std::int32_t faces, std::int32_t vertices) {
        return EngineFacade::Instance()->NewLadderCollider(faces, vertices, mode, movable, position, cell, subCell,
                                                           upperCell, upperSubCell, lowerCell, lowerSubCell);
    });
    // This check has to follow the filling, since it looks for faces and remembers those it finds.
    // The model is already released here, so only the ladder is left to destroy. A ladder that
    // passes has both shared edges, so its midpoints come from real corners and not from the zero
    // fallback.
    if (!ladder->IsComplete()) {
        EngineFacade::Instance()->Destroy(ladder);
        throw LadderPieceError();
    }
    return ladder;
}
