/*
 * Ties each model type code to a creation function that makes the object with new and hands it
 * back as a void pointer. Types with a default constructor share one template, while the record
 * file, the polygon switch and the polygon variant take their constructor arguments from a struct
 * behind a const void pointer. Those casts are unchecked, so whoever asks for such a code has to
 * pass the matching struct.
 */
#include "model/ModelTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Edge.h"
#include "model/Face.h"
#include "model/Joint.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/RecordFile.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"

namespace {

template <class T>
void RegisterPlain(ObjectTracker& factory, TypeCode code)
{
    // The lambda captures nothing and ignores its argument pointer, so these codes can be created
    // without arguments.
    RegisterType<T>(factory, code, [](const void*) -> void* { return new T; });
}

}  // namespace

void RegisterModelTypes(ObjectTracker& factory)
{
    RegisterPlain<ModelLoader>(factory, Code::ModelLoader);
    RegisterType<RecordFile>(factory, Code::RecordFile, [](const void* args) -> void* {
        // The arguments are dereferenced at once, so a null pointer is not allowed for this code.
        const auto& a = *static_cast<const RecordFileArgs*>(args);
        return new RecordFile(a.path, a.mode);
    });
    RegisterPlain<Model>(factory, Code::Model);
    RegisterPlain<Vertex>(factory, Code::Vertex);
    RegisterPlain<Face>(factory, Code::Face);
    RegisterPlain<Polygon>(factory, Code::Polygon);
    RegisterPlain<Edge>(factory, Code::Edge);
    RegisterPlain<Skeleton>(factory, Code::Skeleton);
    RegisterPlain<Bone>(factory, Code::Bone);
    RegisterPlain<Animation>(factory, Code::Animation);
    RegisterPlain<Keyframe>(factory, Code::Keyframe);
    RegisterPlain<BoneKey>(factory, Code::BoneKey);
    RegisterPlain<Joint>(factory, Code::Joint);
    RegisterType<PolygonSwitch>(factory, Code::PolygonSwitch, [](const void* args) -> void* {
        return new PolygonSwitch(static_cast<const PolygonArgs*>(args)->polygon);
    });
    // Shares PolygonArgs with the switch: there the polygon becomes the base, here it is the one
    // the variant shows.
    RegisterType<PolygonVariant>(factory, Code::PolygonVariant, [](const void* args) -> void* {
        return new PolygonVariant(static_cast<const PolygonArgs*>(args)->polygon);
    });
    RegisterPlain<Texture>(factory, Code::Texture);
}
