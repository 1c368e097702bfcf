/*
 * Takes a loaded model apart from the leaves upward, handing each element to the facade. Every
 * element is reached through its owner, so an owner is destroyed only after its contents have been
 * walked, and the model goes last.
 */
#include "tests/model/ModelRelease.h"

#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"

void ReleaseLoadedModel(Model*& model)
{
    ModelFacade* facade = ModelFacade::Instance();
    // Vertices, faces and polygons are gathered before the first is destroyed. Held as void
    // pointers, they give Destroy no static type to go by.
    std::vector<void*> elements;
    for (auto it = model->VerticesBegin(); it != model->VerticesEnd(); ++it)
        elements.push_back(*it);
    for (auto it = model->FacesBegin(); it != model->FacesEnd(); ++it)
        elements.push_back(*it);
    for (auto it = model->PolygonsBegin(); it != model->PolygonsEnd(); ++it)
        elements.push_back(*it);
    for (void* element : elements)
        facade->Destroy(element);
    // The skeleton is used without a null check; even a boneless model has one.
    Skeleton* skeleton = model->GetSkeleton();
    for (int b = 0; b < skeleton->GetBoneCount(); ++b) {
        Bone* bone = skeleton->GetBone(b);
        facade->Destroy(bone);
    }
    facade->Destroy(skeleton);
    for (int a = 0; a < model->GetAnimationCount(); ++a) {
        Animation* animation = model->GetAnimation(a);
        for (int k = 0; k < animation->GetKeyframeCount(); ++k) {
            Keyframe* keyframe = animation->GetKeyframe(k);
            for (int b = 0; b < keyframe->GetKeyCount(); ++b) {
                // Slots follow the skeleton's bones, so this is null where the keyframe has no key
                // for a bone.
                BoneKey* key = keyframe->GetKey(b);
                facade->Destroy(key);
            }
            facade->Destroy(keyframe);
        }
        facade->Destroy(animation);
    }
    for (auto it = model->SwitchesBegin(); it != model->SwitchesEnd(); ++it) {
        PolygonSwitch* polygonSwitch = *it;
        for (int slot = 0; slot < polygonSwitch->GetEntryCount(); ++slot) {
            PolygonVariant* variant = polygonSwitch->GetEntry(slot);
            facade->Destroy(variant);
        }
        facade->Destroy(polygonSwitch);
    }
    // Textures go after the faces and polygons that refer to them.
    for (auto it = model->TexturesBegin(); it != model->TexturesEnd(); ++it) {
        Texture* texture = it->second;
        facade->Destroy(texture);
    }
    facade->Destroy(model);
}
