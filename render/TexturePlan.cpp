/*
 * Gives the textures of a scene one shared numbering and finds the polygon an object shows.
 * CollectSceneTextures builds the list whose positions are the indices, and AssignTextureIndices
 * writes those positions into the objects' own faces and polygons, so it needs the list collected
 * from the same objects. Both match textures through IndexOfName and so agree on which ones count
 * as the same.
 */
#include "render/TexturePlan.h"

#include <cstring>
#include <map>

#include "model/Face.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "scene/ActionStep.h"
#include "scene/SceneObject.h"

namespace {

// A missing name equals nothing, not even another missing name.
bool SameName(const Texture& a, const Texture& b)
{
    return a.GetName() && b.GetName() && std::strcmp(a.GetName(), b.GetName()) == 0;
}

// Returns the position of the first match, or -1; an unnamed texture can match only by its
// address.
std::int32_t IndexOfName(const Texture& texture, const std::vector<const Texture*>& collected)
{
    for (std::size_t i = 0; i < collected.size(); ++i) {
        if (collected[i] == &texture || SameName(*collected[i], texture))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace

std::vector<const Texture*> CollectSceneTextures(const ObjectMap& objects)
{
    std::vector<const Texture*> collected;
    for (const auto& [key, object] : objects) {
        if (!object || !object->GetModel())
            continue;
        const Model& model = *object->GetModel();
        for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it) {
            if (it->second && IndexOfName(*it->second, collected) < 0)
                collected.push_back(it->second);
        }
    }
    return collected;
}

void AssignTextureIndices(const ObjectMap& objects, const std::vector<const Texture*>& collected)
{
    std::map<TextureRef, std::int32_t> indices;
    for (const auto& [key, object] : objects) {
        if (!object || !object->GetModel())
            continue;
        const Model& model = *object->GetModel();
        // The references are keys of one model's map; entries left from the previous object could
        // resolve this one's faces to another model's texture.
        indices.clear();
        for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it) {
            if (it->second)
                indices[it->first] = IndexOfName(*it->second, collected);
        }
        for (std::int32_t i = 0; i < object->GetFaceCount(); ++i) {
            Face* face = object->GetFace(i);
            if (!face)
                continue;
            if (auto found = indices.find(face->GetTexture()); found != indices.end())
                face->SetTextureIndex(found->second);
        }
        for (std::int32_t i = 0; i < object->GetPolygonCount(); ++i) {
            Polygon* polygon = object->GetGroup(i);
            if (!polygon)
                continue;
            if (auto found = indices.find(polygon->GetTexture()); found != indices.end())
                polygon->SetTextureIndex(found->second);
        }
    }
}

Polygon* PolygonToDraw(const PolygonSwitch& polygonSwitch, const SceneObject& object)
{
    const Polygon* shown = nullptr;
    if (polygonSwitch.GetEntryCount() == 0) {
        shown = polygonSwitch.GetBasePolygon();
    } else {
        const ActionStep* step = const_cast<SceneObject&>(object).GetBody().GetCurrentStep();
        if (!step)
            return nullptr;
        const PolygonVariant* variant = polygonSwitch.GetEntry(step->GetKeyFrame());
        shown = variant ? variant->GetPolygon() : nullptr;
    }
    // The switch refers to the model's polygon, whose index locates the object's own copy.
    return shown ? object.GetGroup(shown->GetIndex()) : nullptr;
}

bool HasAllPixels(const Texture& texture)
{
    // Multiplied in 64 bits so that large sizes do not wrap; a 64 by 32 texture needs 8192 bytes.
    const std::uint64_t needed = static_cast<std::uint64_t>(texture.GetWidth()) * texture.GetHeight() * 4;
    return texture.GetPixels() != nullptr && texture.GetPixelBytes() >= needed;
}
