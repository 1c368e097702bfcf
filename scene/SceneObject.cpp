/*
 * Ties an entity to its model and sizes its pointer arrays. The start position is read once, when
 * the model is adopted, and does not follow the bone later.
 */
#include "scene/SceneObject.h"

#include <new>

#include "app/exceptions/KeshException.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "model/Skeleton.h"

SceneObject::SceneObject(Model* from, EntityKind newKind)
{
    AdoptModel(from, newKind);
}

void SceneObject::AdoptModel(Model* from, EntityKind newKind)
{
    model = from;
    kind = newKind;
    Skeleton* skeleton = model ? model->GetSkeleton() : nullptr;
    Bone* root = skeleton ? skeleton->GetBone(skeleton->GetRootIndex()) : nullptr;
    for (int i = 0; i < 3; ++i)
        startPosition[i] = root ? root->GetPosition(i) : 0.0f;
}

template <class T>
void SceneObject::Replace(std::vector<T*>& array, std::int32_t n)
{
    // Swapping with an empty vector frees the old storage, which clear() need not do. The old
    // entries are gone even if the allocation below fails.
    std::vector<T*>().swap(array);
    if (n <= 0)
        return;
    try {
        array.assign(static_cast<std::size_t>(n), nullptr);
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

// The template body is visible only here, so an array of another element type needs its own line.
template void SceneObject::Replace(std::vector<Vertex*>&, std::int32_t);
template void SceneObject::Replace(std::vector<Face*>&, std::int32_t);
template void SceneObject::Replace(std::vector<Polygon*>&, std::int32_t);
template void SceneObject::Replace(std::vector<Edge*>&, std::int32_t);
