// The writer's checks of a model description.
#include <stdexcept>

#include "model/ModelWriter.h"

namespace {

// The count is one past the last index allowed: a count of 3 accepts 0 to 2, and a count of 0
// refuses every index.
void CheckIndex(std::int32_t index, std::size_t count, const char* what)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::invalid_argument(what);
}

// Only -1 means no texture; another negative value such as -2 is refused.
void CheckTexture(std::int32_t texture, const ModelData& data)
{
    if (texture != -1)
        CheckIndex(texture, data.textures.size(), "a texture index is out of range");
}

void CheckBones(const ModelData& data)
{
    // Every parent has to be in range before the walk below, which uses the parents as indices
    // without a check.
    for (const BoneData& bone : data.bones)
        if (bone.parent != -1)
            CheckIndex(bone.parent, data.bones.size(), "a bone's parent index is out of range");
    // Follows the parents up from each bone until a root's -1. Coming back to the start is a
    // cycle, but a walk can also run into a cycle that leaves its start out. With parents 1, 2, 1
    // the walk from bone 0 visits 1, 2, 1, 2 and would go on for good; the step limit ends it when
    // steps reaches 4, above the bone count of 3.
    for (std::size_t start = 0; start < data.bones.size(); ++start) {
        std::int32_t bone = data.bones[start].parent;
        for (std::size_t steps = 0; bone >= 0; ++steps, bone = data.bones[static_cast<std::size_t>(bone)].parent)
            if (static_cast<std::size_t>(bone) == start || steps > data.bones.size())
                throw std::invalid_argument("the bones' parents form a cycle");
    }
    // A slot of -1 is unused, and WriteSkeleton and WriteVertices pass over it or write it as -1.
    for (const VertexData& vertex : data.vertices)
        for (std::int32_t bone : vertex.bones)
            if (bone != -1)
                CheckIndex(bone, data.bones.size(), "a vertex's bone index is out of range");
}

}  // namespace

// Throws at the first problem found. The writing steps index their tables without bounds checks
// and rely on this having passed.
void ModelWriter::Check(const ModelData& data) const
{
    if (data.vertices.empty() && data.faces.empty() && data.polygons.empty() && data.switches.empty() &&
        data.bones.empty() && data.animations.empty() && data.textures.empty())
        throw std::invalid_argument("a model file needs at least one element");
    for (const FaceData& face : data.faces) {
        for (std::int32_t corner : face.corners)
            CheckIndex(corner, data.vertices.size(), "a face corner is out of range");
        CheckTexture(face.texture, data);
    }
    for (const PolygonData& polygon : data.polygons) {
        for (std::int32_t corner : polygon.corners)
            CheckIndex(corner, data.vertices.size(), "a polygon corner is out of range");
        CheckTexture(polygon.texture, data);
    }
    for (const SwitchData& polygonSwitch : data.switches) {
        CheckIndex(polygonSwitch.basePolygon, data.polygons.size(), "a switch's base polygon is out of range");
        for (std::int32_t variant : polygonSwitch.variants)
            CheckIndex(variant, data.polygons.size(), "a switch variant's polygon is out of range");
    }
    CheckBones(data);
    // Keys belong to bones by position, so a surplus key would have no bone id; a keyframe with
    // fewer keys than bones is accepted.
    for (const AnimationData& animation : data.animations)
        for (const KeyframeData& keyframe : animation.keyframes)
            if (keyframe.keys.size() > data.bones.size())
                throw std::invalid_argument("a keyframe has more keys than the model has bones");
    // The cast makes the multiplication run in size_t. A 2 x 3 texture needs 24 bytes.
    for (const TextureData& texture : data.textures)
        if (texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4)
            throw std::invalid_argument("a texture's pixels are not width x height x 4 bytes");
}
