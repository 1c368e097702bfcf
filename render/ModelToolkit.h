#pragma once

#include "app/facade/ModelInterface.h"
#include "render/TextMeasurer.h"

class Model;
class SceneObject;

// The model toolkit service: measures text and hosts the model operations that build and
// release the per-object parts of scene objects. It keeps no state.
class ModelToolkit : public GdiTextMeasurer, public ModelInterface {
public:
    ModelToolkit() = default;
    ~ModelToolkit() override = default;

    // Instancing and release (model/ModelToolkitInstancing.cpp).
    // Gives the object copies of its model's vertices, faces and polygons, and its edges.
    void InstanceMesh(SceneObject* object);
    // Gives the object a pose of one joint per bone of its model's skeleton.
    void InstanceSkeleton(SceneObject* object);
    // Releases the object's copies, edges, pose, action states, steps and cues, then the object.
    void DestroySceneObject(SceneObject* object);
    // Releases every element of a loaded model, then the model.
    void ReleaseModel(Model* model);

    // Collider loaders (physics/ModelToolkitColliders.cpp): a collider made from the polygons
    // of the model file at `path`, each face with its polygon's response mode.
    MeshCollider* LoadMeshCollider(const char* path, std::int32_t mode, std::uint8_t movable, const float* position,
                                   std::int32_t cell, std::int32_t subCell);
    LadderCollider* LoadLadderCollider(const char* path, std::int32_t mode, std::uint8_t movable,
                                       const float* position, std::int32_t cell, std::int32_t subCell,
                                       std::int32_t upperCell, std::int32_t upperSubCell, std::int32_t lowerCell,
                                       std::int32_t lowerSubCell);
};
