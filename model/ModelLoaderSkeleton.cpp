// Linking the skeleton: bone indices, parents, names, children and bone vertices.
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Bone.h"
#include "model/FacadeRequire.h"
#include "model/Model.h"
#include "model/ModelFileError.h"
#include "model/ModelLoader.h"
#include "model/Skeleton.h"
#include "model/Vertex.h"

namespace {

// True when following "is a child of" links upward from some bone comes back to a bone on
// the same walk. Each bone has at most one listing parent here; every bone is walked once.
bool HasChildCycle(const std::vector<std::int32_t>& listedBy)
{
    enum : char { Unseen, OnWalk, Cleared };
    std::vector<char> state(listedBy.size(), Unseen);
    for (std::size_t start = 0; start < listedBy.size(); ++start) {
        std::vector<std::int32_t> walk;
        std::int32_t bone = static_cast<std::int32_t>(start);
        while (bone >= 0 && state[bone] == Unseen) {
            state[bone] = OnWalk;
            walk.push_back(bone);
            bone = listedBy[bone];
        }
        if (bone >= 0 && state[bone] == OnWalk)
            return true;
        for (std::int32_t passed : walk)
            state[passed] = Cleared;
    }
    return false;
}

}  // namespace

void ModelLoader::LinkSkeleton()
{
    skeleton = Require(ModelFacade::Instance()->NewSkeleton());
    skeleton->AllocBones(static_cast<std::int32_t>(tables.bones.size()));

    std::int32_t next = 0;
    for (auto& [id, bone] : tables.bones) {
        bone->SetIndex(next);
        skeleton->SetBone(next, bone);
        boneIndexOf[id] = next++;
    }
    for (auto& [id, bone] : tables.bones) {
        auto parent = boneIndexOf.find(bone->GetParent());
        if (parent != boneIndexOf.end())
            bone->SetParent(parent->second);
        else
            skeleton->SetRootIndex(bone->GetIndex());  // the last bone without a parent bone wins
    }
    for (auto& [id, name] : tables.boneNames) {
        auto bone = tables.bones.find(id);
        if (bone != tables.bones.end())
            bone->second->SetName(NameOf(name));
    }
    LinkBoneChildren();
    LinkBoneVertices();
    model->SetSkeleton(skeleton);
}

void ModelLoader::LinkBoneChildren()
{
    // The bone that lists each bone as its child, -1 while none does.
    std::vector<std::int32_t> listedBy(tables.bones.size(), -1);
    for (auto& [id, children] : tables.boneChildren) {
        auto bone = tables.bones.find(id);
        if (bone == tables.bones.end())
            continue;
        const CountedList childIds(children);
        bone->second->AllocChildren(childIds.Count());
        for (std::int32_t i = 0; i < childIds.Count(); ++i) {
            auto child = boneIndexOf.find(childIds.At(i));
            if (child == boneIndexOf.end())
                continue;  // ids that name no bone leave the last slots at -1
            if (listedBy[child->second] >= 0)
                throw ModelFileError("a bone is listed as a child more than once");
            listedBy[child->second] = bone->second->GetIndex();
            bone->second->AddChild(child->second);
        }
    }
    if (HasChildCycle(listedBy))
        throw ModelFileError("the bones' child lists form a cycle");
}

void ModelLoader::LinkBoneVertices()
{
    // Which of each vertex's four slots already hold a bone index.
    std::map<Vertex*, unsigned> rewritten;
    for (auto& [id, listedVertices] : tables.boneVertices) {
        auto bone = tables.bones.find(id);
        if (bone == tables.bones.end())
            continue;
        const CountedList vertexIds(listedVertices);
        bone->second->AllocVertices(vertexIds.Count());
        for (std::int32_t i = 0; i < vertexIds.Count(); ++i) {
            auto found = tables.vertices.find(vertexIds.At(i));
            if (found == tables.vertices.end())
                continue;
            Vertex* vertex = found->second;
            bone->second->AddVertex(vertex);
            unsigned& done = rewritten[vertex];
            for (int slot = 0; slot < 4; ++slot) {
                if (!(done & (1u << slot)) && vertex->GetBoneIndex(slot) == id) {
                    vertex->SetBoneIndex(slot, bone->second->GetIndex());
                    done |= 1u << slot;
                }
            }
        }
    }
    // Slots the bone lists did not reach: a slot naming a bone takes its index, any other -1.
    for (auto& [id, vertex] : tables.vertices) {
        auto marks = rewritten.find(vertex);
        const unsigned done = marks != rewritten.end() ? marks->second : 0;
        for (int slot = 0; slot < 4; ++slot) {
            if (done & (1u << slot))
                continue;
            auto bone = boneIndexOf.find(vertex->GetBoneIndex(slot));
            vertex->SetBoneIndex(slot, bone != boneIndexOf.end() ? bone->second : -1);
        }
    }
}
