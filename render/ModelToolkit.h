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
};
