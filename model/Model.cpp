/*
 * Looks up a model's animations by name and files its textures by handle. Both work on pointers to
 * elements that live outside the model.
 */
#include "model/Model.h"

#include <cstring>
#include <new>

#include "app/exceptions/KeshException.h"
#include "model/Animation.h"

std::int32_t Model::FindAnimation(const char* name) const
{
    if (!name)
        return -1;
    for (std::int32_t i = 0; i < animations.Count(); ++i) {
        const Animation* animation = animations.Get(i);
        // An animation loaded without a name never matches.
        if (animation && animation->GetName() && std::strcmp(animation->GetName(), name) == 0)
            return i;
    }
    return -1;
}

void Model::AddTexture(TextureRef handle, Texture* texture)
{
    // emplace would keep an existing entry, so the old one is erased first; the texture it pointed
    // to is not destroyed.
    textures.erase(handle);
    try {
        textures.emplace(handle, texture);
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}
