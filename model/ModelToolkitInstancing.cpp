// The model toolkit's instancing and release operations: a scene object's own copies of its
// model's mesh, its edges and its pose, and the release of objects and whole models.
#include <deque>
#include <map>
#include <new>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/Edge.h"
#include "model/FacadeRequire.h"
#include "model/Face.h"
#include "model/Joint.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "render/ModelToolkit.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/SceneObject.h"
#include "scene/StateSound.h"

namespace {

using CopyMap = std::unordered_map<const Vertex*, Vertex*>;

// Containers that cannot grow report it as the family's allocation failure.
template <class Work>
void Guarded(Work work)
{
    // Only std::bad_alloc is translated. Other exceptions, such as the NullPointerException from
    // Present or CopyOf, pass through unchanged.
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

template <class T>
T& Present(T* element)
{
    // A null entry in a model list stops the instancing with an exception instead of leaving a gap
    // in the object's arrays.
    if (!element)
        throw NullPointerException();
    return *element;
}

// The object's copy of a model vertex; a missing corner or a vertex from outside the
// model's list has none.
Vertex* CopyOf(const CopyMap& copies, const Vertex* original)
{
    auto found = original ? copies.find(original) : copies.end();
    if (found == copies.end())
        throw NullPointerException();
    return found->second;
}

// Fills the copies map, through which faces and polygons later swap model vertices for the
// object's own, so it has to run before CopyFaces and CopyPolygons.
void CopyVertices(SceneObject& object, const Model& model, CopyMap& copies)
{
    object.AllocVertices(model.GetVertexCount());
    std::int32_t i = 0;
    for (auto entry = model.VerticesBegin(); entry != model.VerticesEnd(); ++entry, ++i) {
        Vertex& original = Present(*entry);
        Vertex* copy = Require(ModelFacade::Instance()->NewVertex());
        // Stored before its fields are copied, so that if a later step throws, the object already
        // holds the vertex and DestroySceneObject can reach it.
        object.SetVertex(i, copy);
        copy->CopyFrom(original);
        copies[&original] = copy;
        // The model's own vertex is numbered too, although the model is passed as const. The
        // number is its position in the model's list, so instancing another object from an
        // unchanged list writes the same values again.
        original.SetIndex(i);
        copy->SetIndex(i);
    }
}

void CopyFaces(SceneObject& object, const Model& model, const CopyMap& copies)
{
    object.AllocFaces(model.GetFaceCount());
    std::int32_t j = 0;
    for (auto entry = model.FacesBegin(); entry != model.FacesEnd(); ++entry, ++j) {
        Face& original = Present(*entry);
        // All corners are resolved before the face is made, so a corner without a copy throws
        // before a new face exists.
        Vertex* corners[3];
        for (int c = 0; c < 3; ++c)
            corners[c] = CopyOf(copies, original.GetVertex(c));
        Face* copy = Require(ModelFacade::Instance()->NewFace());
        object.SetFace(j, copy);
        copy->CopyFrom(original);
        // Set after CopyFrom, so the corners end up as the object's vertices whatever the copied
        // fields held.
        for (int c = 0; c < 3; ++c)
            copy->SetVertex(c, corners[c]);
        original.SetIndex(j);
        copy->SetIndex(j);
    }
}

void CopyPolygons(SceneObject& object, const Model& model, const CopyMap& copies)
{
    object.AllocPolygons(model.GetPolygonCount());
    std::int32_t p = 0;
    for (auto entry = model.PolygonsBegin(); entry != model.PolygonsEnd(); ++entry, ++p) {
        Polygon& original = Present(*entry);
        // Collected first for the same reason as a face's corners: an outline vertex without a
        // copy throws before the polygon is made.
        std::vector<Vertex*> outline;
        for (auto corner = original.VerticesBegin(); corner != original.VerticesEnd(); ++corner)
            outline.push_back(CopyOf(copies, *corner));
        Polygon* copy = Require(ModelFacade::Instance()->NewPolygon());
        object.SetPolygon(p, copy);
        copy->CopyFrom(original);
        for (Vertex* corner : outline)
            copy->AddVertex(corner);
        for (auto pair = original.TexCoordsBegin(); pair != original.TexCoordsEnd(); ++pair)
            copy->AddTexCoord(pair->u, pair->v);
        original.SetIndex(p);
        copy->SetIndex(p);
    }
}

// A side of a triangle, whichever way round its two vertices are named.
using SideKey = std::pair<const Vertex*, const Vertex*>;

SideKey KeyOf(const Vertex* p, const Vertex* q)
{
    // std::less gives a consistent order even for pointers into unrelated objects, which a plain <
    // does not promise. If a orders before b, the sides a-b and b-a both become (a, b).
    return std::less<const Vertex*>()(p, q) ? SideKey(p, q) : SideKey(q, p);
}

void StoreEdges(SceneObject& object, const std::vector<Edge*>& edges)
{
    object.AllocEdges(static_cast<std::int32_t>(edges.size()));
    for (std::size_t e = 0; e < edges.size(); ++e)
        object.SetEdge(static_cast<std::int32_t>(e), edges[e]);
}

// One edge per distinct side of the face copies; a side met again gets that face as its
// second face. Each edge counts for the first side of a face (ab, bc, ca) that it matches,
// and among the edges matching a side the latest one made wins.
void BuildEdges(SceneObject& object)
{
    // The vector keeps every edge made, in order, for the object. The map only serves to find the
    // newest edge of a side. Faces (a, b, c) and (c, b, d) give five edges: the first makes three,
    // the second joins the edge b-c and makes two.
    std::vector<Edge*> edges;
    std::map<SideKey, Edge*> latest;
    try {
        for (std::int32_t f = 0; f < object.GetFaceCount(); ++f) {
            Face* face = object.GetFace(f);
            Vertex* corner[3] = {face->GetVertex(0), face->GetVertex(1), face->GetVertex(2)};
            SideKey keys[3];
            Edge* found[3] = {nullptr, nullptr, nullptr};
            // All three sides are looked up before this face makes an edge, so a face cannot
            // become the second face of its own edge. In a face (a, b, b), sides a-b and b-a share
            // a key; the later one counts as taken and gets an edge of its own.
            for (int s = 0; s < 3; ++s) {
                keys[s] = KeyOf(corner[s], corner[(s + 1) % 3]);
                bool taken = false;
                for (int earlier = 0; earlier < s; ++earlier)
                    taken = taken || keys[earlier] == keys[s];
                auto match = latest.find(keys[s]);
                if (!taken && match != latest.end())
                    found[s] = match->second;
            }
            for (int s = 0; s < 3; ++s) {
                if (found[s]) {
                    // A third face on the same side calls this again on the same edge, so the last
                    // such face is the one that stays.
                    found[s]->SetSecondFace(face);
                    continue;
                }
                Edge* edge = Require(ModelFacade::Instance()->NewEdge());
                edges.push_back(edge);
                edge->SetVertex(0, corner[s]);
                edge->SetVertex(1, corner[(s + 1) % 3]);
                edge->SetFirstFace(face);
                // Overwrites an older edge with the same key, which is how the latest one wins for
                // the faces that follow.
                latest[keys[s]] = edge;
            }
        }
    } catch (...) {
        StoreEdges(object, edges);  // what was made stays with the object
        throw;
    }
    StoreEdges(object, edges);
}

// The range is tested before GetBone is called, so callers can pass a raw root index or child
// number, including -1.
bool IsBoneSlot(const Skeleton& skeleton, std::int32_t i)
{
    return i >= 0 && i < skeleton.GetBoneCount() && skeleton.GetBone(i) != nullptr;
}

}  // namespace

// Gives the object its own mesh. The order matters: the vertex copies feed the map used for faces
// and polygons, and the edges are built from the face copies. After a failure, the copies already
// stored remain in the object. An object without a model is left as it is.
void ModelToolkit::InstanceMesh(SceneObject* object)
{
    if (!object || !object->GetModel())
        return;
    const Model& model = *object->GetModel();
    Guarded([&] {
        CopyMap copies;
        CopyVertices(*object, model, copies);
        CopyFaces(*object, model, copies);
        CopyPolygons(*object, model, copies);
        BuildEdges(*object);
    });
}

// Builds the object's pose as a keyframe whose keys are joints, placed by bone index just as
// LinkKeyframe places bone keys. Bones that cannot be reached from the root get no joint, and with
// an invalid root the pose has only empty slots.
void ModelToolkit::InstanceSkeleton(SceneObject* object)
{
    Model* model = object ? object->GetModel() : nullptr;
    Skeleton* skeleton = model ? model->GetSkeleton() : nullptr;
    if (!skeleton)
        return;
    Keyframe* pose = Require(ModelFacade::Instance()->NewKeyframe());
    // The object gets the pose before the keys are allocated, so a failure further on leaves the
    // pose and its joints within reach of DestroySceneObject.
    object->SetPose(pose);
    const std::int32_t count = skeleton->GetBoneCount();
    pose->AllocKeys(count);
    Guarded([&] {
        // Breadth first from the root. A bone already reached is not queued again, so a
        // cycle of child links or a bone with two parents cannot loop or make two joints.
        std::vector<bool> reached(static_cast<std::size_t>(count), false);
        std::deque<std::int32_t> queue;
        const std::int32_t root = skeleton->GetRootIndex();
        if (IsBoneSlot(*skeleton, root)) {
            reached[static_cast<std::size_t>(root)] = true;
            queue.push_back(root);
        }
        while (!queue.empty()) {
            const Bone& bone = *skeleton->GetBone(queue.front());
            queue.pop_front();
            const std::int32_t index = bone.GetIndex();
            // The joint goes by the index the bone itself holds, not by the slot it was taken
            // from. LinkSkeleton makes the two equal; otherwise this test keeps the index in range
            // and lets the first of two bones with one index win.
            if (index >= 0 && index < count && !pose->GetKey(index)) {
                Joint* joint = Require(ModelFacade::Instance()->NewJoint());
                joint->SetBone(index);
                pose->SetKey(index, joint);
            }
            for (std::int32_t c = 0; c < bone.GetChildCount(); ++c) {
                const std::int32_t child = bone.GetChild(c);  // -1: an empty slot
                if (IsBoneSlot(*skeleton, child) && !reached[static_cast<std::size_t>(child)]) {
                    // Marked when queued rather than when taken out; otherwise two parents visited
                    // before the child is taken out would both queue it.
                    reached[static_cast<std::size_t>(child)] = true;
                    queue.push_back(child);
                }
            }
        }
    });
}

// Destroys what the object holds and then the object itself, which has to come last because its
// arrays are read through it. The model is left alone, since other objects may have been instanced
// from it.
void ModelToolkit::DestroySceneObject(SceneObject* object)
{
    if (!object)
        return;
    ModelFacade* models = ModelFacade::Instance();
    EngineFacade* engine = EngineFacade::Instance();
    for (std::int32_t i = 0; i < object->GetVertexCount(); ++i) {
        Vertex* vertex = object->GetVertex(i);
        models->Destroy(vertex);
    }
    for (std::int32_t i = 0; i < object->GetFaceCount(); ++i) {
        Face* face = object->GetFace(i);
        models->Destroy(face);
    }
    // GetGroup reads the polygons here, with GetPolygonCount as its bound.
    for (std::int32_t i = 0; i < object->GetPolygonCount(); ++i) {
        Polygon* polygon = object->GetGroup(i);
        models->Destroy(polygon);
    }
    for (std::int32_t i = 0; i < object->GetEdgeCount(); ++i) {
        Edge* edge = object->GetEdge(i);
        models->Destroy(edge);
    }
    // On a scene object GetSkeleton returns the pose keyframe, not the model's Skeleton, which
    // ReleaseModel destroys.
    if (Keyframe* pose = object->GetSkeleton()) {
        for (std::int32_t k = 0; k < pose->GetKeyCount(); ++k) {
            BoneKey* joint = pose->GetKey(k);
            models->Destroy(joint);
        }
        models->Destroy(pose);
    }
    EntityBody& body = object->GetBody();
    std::set<const ActionState*> released;  // a state registered twice is walked once
    for (auto entry = body.StatesBegin(); entry != body.StatesEnd(); ++entry) {
        ActionState* state = entry->second;
        // The set compares addresses only, so a second entry for a state already destroyed is
        // recognised without reading the state.
        if (!state || !released.insert(state).second)
            continue;
        // Steps are reached through their state, so they go before it.
        for (std::int32_t s = 0; s < state->GetStepCount(); ++s) {
            ActionStep* step = state->GetStep(s);
            engine->Destroy(step);
        }
        engine->Destroy(state);
    }
    for (auto entry = body.SoundsBegin(); entry != body.SoundsEnd(); ++entry) {
        StateSound* cue = entry->second;
        engine->Destroy(cue);
    }
    models->Destroy(object);
}

// Releases the model with everything its lists hold, children before the parent through which they
// are found. Scene objects still pointing to the model must not use it afterwards.
void ModelToolkit::ReleaseModel(Model* model)
{
    if (!model)
        return;
    ModelFacade* models = ModelFacade::Instance();
    for (auto entry = model->VerticesBegin(); entry != model->VerticesEnd(); ++entry) {
        Vertex* vertex = *entry;
        models->Destroy(vertex);
    }
    for (auto entry = model->FacesBegin(); entry != model->FacesEnd(); ++entry) {
        Face* face = *entry;
        models->Destroy(face);
    }
    for (auto entry = model->PolygonsBegin(); entry != model->PolygonsEnd(); ++entry) {
        Polygon* polygon = *entry;
        models->Destroy(polygon);
    }
    if (Skeleton* skeleton = model->GetSkeleton()) {
        for (std::int32_t i = 0; i < skeleton->GetBoneCount(); ++i) {
            Bone* bone = skeleton->GetBone(i);
            models->Destroy(bone);
        }
        models->Destroy(skeleton);
    }
    // Works from the inside out: keys, then their keyframe, then the animation. This relies on a
    // keyframe or key having a single parent, which the loader's ListOnce checks are there to
    // ensure.
    for (std::int32_t a = 0; a < model->GetAnimationCount(); ++a) {
        Animation* animation = model->GetAnimation(a);
        if (!animation)
            continue;
        for (std::int32_t k = 0; k < animation->GetKeyframeCount(); ++k) {
            Keyframe* keyframe = animation->GetKeyframe(k);
            if (!keyframe)
                continue;
            for (std::int32_t j = 0; j < keyframe->GetKeyCount(); ++j) {
                BoneKey* key = keyframe->GetKey(j);
                models->Destroy(key);
            }
            models->Destroy(keyframe);
        }
        models->Destroy(animation);
    }
    // Only the variants and the switch are destroyed here. For a loaded model, the base polygon
    // and the variants' polygons come from the same table as the model's polygon list, so the loop
    // over polygons has already dealt with them.
    for (auto entry = model->SwitchesBegin(); entry != model->SwitchesEnd(); ++entry) {
        PolygonSwitch* polygonSwitch = *entry;
        if (!polygonSwitch)
            continue;
        for (std::int32_t slot = 0; slot < polygonSwitch->GetEntryCount(); ++slot) {
            PolygonVariant* variant = polygonSwitch->GetEntry(slot);
            models->Destroy(variant);
        }
        models->Destroy(polygonSwitch);
    }
    for (auto entry = model->TexturesBegin(); entry != model->TexturesEnd(); ++entry) {
        Texture* texture = entry->second;
        models->Destroy(texture);
    }
    models->Destroy(model);
}
