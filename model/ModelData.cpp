/*
 * Builds up a model description as plain lists. Each adding call fills one element and appends it,
 * and the index it returns is what later calls use to refer to that element. Indices passed in are
 * stored unchecked, except the vertex index in BindVertex.
 */
#include "model/ModelData.h"

#include <stdexcept>
#include <utility>

namespace {

// The index is the list's size after the append minus one: the fourth element gets 3. Indices stay
// valid because this code only appends.
template <class T>
std::int32_t Append(std::vector<T>& list, T element)
{
    list.push_back(std::move(element));
    return static_cast<std::int32_t>(list.size() - 1);
}

}  // namespace

std::int32_t ModelData::AddVertex(float x, float y, float z)
{
    // The fourth position component keeps its default of 1, and the bone slots start out free.
    VertexData vertex;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    return Append(vertices, vertex);
}

std::int32_t ModelData::AddFace(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t texture)
{
    FaceData face;
    face.corners[0] = a;
    face.corners[1] = b;
    face.corners[2] = c;
    face.texture = texture;
    return Append(faces, face);
}

std::int32_t ModelData::AddPolygon(std::vector<std::int32_t> corners, std::int32_t texture,
                                   std::vector<TexCoord> texCoords)
{
    // Color and response mode keep their defaults; a caller can change them through the returned
    // index.
    PolygonData polygon;
    polygon.corners = std::move(corners);
    polygon.texture = texture;
    polygon.texCoords = std::move(texCoords);
    return Append(polygons, std::move(polygon));
}

std::int32_t ModelData::AddSwitch(std::int32_t basePolygon, std::vector<std::int32_t> variants)
{
    return Append(switches, SwitchData{basePolygon, std::move(variants)});
}

std::int32_t ModelData::AddBone(std::string name, std::int32_t parent, float x, float y, float z)
{
    return Append(bones, BoneData{std::move(name), parent, {x, y, z}});
}

std::int32_t ModelData::AddAnimation(std::string name, std::vector<KeyframeData> keyframes)
{
    return Append(animations, AnimationData{std::move(name), std::move(keyframes)});
}

std::int32_t ModelData::AddTexture(std::string name, std::uint32_t width, std::uint32_t height,
                                   std::vector<std::uint8_t> pixels)
{
    return Append(textures, TextureData{std::move(name), width, height, std::move(pixels)});
}

void ModelData::BindVertex(std::int32_t vertex, std::int32_t bone, float weight)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and is refused too.
    VertexData& bound = vertices.at(static_cast<std::size_t>(vertex));
    for (int slot = 0; slot < 4; ++slot) {
        // A negative bone index marks a free slot. With bones {2, 5, -1, -1}, the new bone and its
        // weight go into slot 2.
        if (bound.bones[slot] < 0) {
            bound.bones[slot] = bone;
            bound.weights[slot] = weight;
            return;
        }
    }
    // Reached on a fifth binding, once all four slots hold a bone; the vertex is left as it was.
    throw std::invalid_argument("a vertex has no free bone slot");
}
