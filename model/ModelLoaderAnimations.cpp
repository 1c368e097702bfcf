// Linking the animations with their keyframes and bone keys, and the textures.
#include <limits>

#include "model/Animation.h"
#include "model/BoneKey.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelFileError.h"
#include "model/ModelLoader.h"
#include "model/Texture.h"

// Turns the ids filed in the loader's tables into pointers, so that animations hold keyframes,
// keyframes hold bone keys, and textures carry their name and pixels. LinkAnimations hands each
// listed keyframe to LinkKeyframe, which needs boneIndexOf already filled by LinkSkeleton. Both
// place elements by index rather than by list order, and enter what they attach in kept. An absent
// name, list or pixel record is accepted, while a list entry that names no element throws
// ModelFileError.
void ModelLoader::LinkAnimations()
{
    model->AllocAnimations(static_cast<std::int32_t>(tables.animations.size()));
    for (auto& [id, animation] : tables.animations) {
        auto name = tables.animationNames.find(id);
        if (name != tables.animationNames.end())
            animation->SetName(NameOf(name->second));
        auto listed = tables.animationKeyframes.find(id);
        if (listed != tables.animationKeyframes.end()) {
            const CountedList keyframeIds(listed->second);
            animation->AllocKeyframes(keyframeIds.Count());
            for (std::int32_t i = 0; i < keyframeIds.Count(); ++i) {
                auto found = tables.keyframes.find(keyframeIds.At(i));
                if (found == tables.keyframes.end())
                    throw ModelFileError("a listed keyframe is missing");
                Keyframe* keyframe = found->second;
                // ReleaseModel destroys keyframes by walking each animation, so a keyframe held by
                // two of them would be handed to Destroy twice.
                ListOnce(keyframe, "a keyframe is listed more than once");
                const std::int32_t index = keyframe->GetIndex();
                if (index < 0 || index >= keyframeIds.Count())
                    throw ModelFileError("a keyframe's index lies outside its animation");
                // Distinct keyframes with distinct indexes from 0 to Count() - 1 leave no slot
                // empty: three with indexes 2, 0, 1 fill slots 2, 0 and 1.
                if (animation->GetKeyframe(index))
                    throw ModelFileError("two keyframes of an animation share an index");
                LinkKeyframe(keyframe, found->first);
                animation->SetKeyframe(index, keyframe);
                kept.insert(keyframe);
            }
        }
        model->AddAnimation(animation);
    }
}

void ModelLoader::LinkKeyframe(Keyframe* keyframe, std::int32_t keyframeId)
{
    auto listed = tables.keyframeBoneKeys.find(keyframeId);
    if (listed == tables.keyframeBoneKeys.end())
        return;  // a keyframe without a key list keeps no key array
    const CountedList keyIds(listed->second);
    keyframe->AllocKeys(keyIds.Count());
    for (std::int32_t i = 0; i < keyIds.Count(); ++i) {
        auto found = tables.boneKeys.find(keyIds.At(i));
        if (found == tables.boneKeys.end())
            throw ModelFileError("a listed bone key is missing");
        BoneKey* key = found->second;
        ListOnce(key, "a bone key is listed more than once");
        auto bone = boneIndexOf.find(key->GetBone());
        if (bone == boneIndexOf.end())
            continue;  // a key of no bone is left out
        // The key array is as long as the list, not as the skeleton: with two keys listed, a bone
        // index of 2 is refused even though that bone exists.
        if (bone->second >= keyIds.Count())
            throw ModelFileError("a bone key's bone lies outside its keyframe");
        if (keyframe->GetKey(bone->second))
            throw ModelFileError("two bone keys of a keyframe name the same bone");
        // Until here the key holds the file's bone id, so the lookup in boneIndexOf has to come
        // before this overwrite.
        key->SetBone(bone->second);
        keyframe->SetKey(bone->second, key);
        kept.insert(key);
    }
}

void ModelLoader::LinkTextures()
{
    for (auto& [textureId, texture] : tables.textures) {
        texture->SetId(TextureHandle(texture));
        auto name = tables.textureNames.find(textureId);
        if (name != tables.textureNames.end())
            texture->SetName(NameOf(name->second));
        auto pixels = tables.texturePixels.find(textureId);
        if (pixels != tables.texturePixels.end()) {
            const std::uint64_t area = static_cast<std::uint64_t>(texture->GetWidth()) * texture->GetHeight();
            // The first test keeps area * 4 from wrapping round in the second. A 4 x 2 texture
            // needs 32 bytes; a longer payload is accepted and its surplus ignored.
            if (area > std::numeric_limits<std::uint64_t>::max() / 4 || pixels->second.length < area * 4)
                throw ModelFileError("a texture's pixels are fewer than width x height x 4 bytes");
            texture->SetPixels(pixels->second.bytes, static_cast<std::size_t>(area * 4));
        }
        model->AddTexture(TextureHandle(texture), texture);
    }
}
