// The records the writer makes of each part of a model description.
#include "model/MdlFileWriter.h"
#include "model/ModelWriter.h"
#include "model/PayloadBuilder.h"
#include "model/Texture.h"

namespace {

// Fills 16 bytes from the offset, in the order red, green, blue, alpha.
void PutColor(PayloadBuilder& payload, std::size_t offset, const ColorData& color)
{
    payload.F32(offset, color.r).F32(offset + 4, color.g).F32(offset + 8, color.b).F32(offset + 12, color.a);
}

// Maps element indices to record ids, keeping order and repeats. With ids 3, 4, 5 the indices 2, 0
// become 5, 3. The indices must be in range already.
std::vector<std::int32_t> IdsOf(const std::vector<std::int32_t>& indices, const std::vector<std::int32_t>& ids)
{
    std::vector<std::int32_t> listed;
    for (std::int32_t index : indices)
        listed.push_back(ids[static_cast<std::size_t>(index)]);
    return listed;
}

}  // namespace

// A bone's description holds its parent alone, and a vertex holds its bones. The file also wants
// the opposite directions, so both are collected in full before the first bone is written.
void ModelWriter::WriteSkeleton(const ModelData& data, MdlFileWriter& out) const
{
    std::vector<std::vector<std::int32_t>> children(data.bones.size()), influenced(data.bones.size());
    for (std::size_t b = 0; b < data.bones.size(); ++b)
        if (data.bones[b].parent >= 0)
            children[static_cast<std::size_t>(data.bones[b].parent)].push_back(static_cast<std::int32_t>(b));
    // One vertex may name the same bone in several slots. Vertices are visited in rising order, so
    // a repeat can only be the last entry of the bone's list, and comparing with that entry is
    // enough. Vertex 5 with bones 2, 2, -1, 0 enters the lists of bones 2 and 0 once each.
    for (std::size_t v = 0; v < data.vertices.size(); ++v) {
        for (int slot = 0; slot < 4; ++slot) {
            const std::int32_t bone = data.vertices[v].bones[slot];
            if (bone < 0)
                continue;
            auto& list = influenced[static_cast<std::size_t>(bone)];
            if (list.empty() || list.back() != static_cast<std::int32_t>(v))
                list.push_back(static_cast<std::int32_t>(v));
        }
    }
    for (std::size_t b = 0; b < data.bones.size(); ++b) {
        const BoneData& bone = data.bones[b];
        const std::int32_t id = boneIds[b];
        PayloadBuilder payload(24);
        // The bone's own index goes in as it is, but its parent goes in as a record id, with -1
        // for a root. Bytes 0 to 3 stay zero.
        payload.I32(4, static_cast<std::int32_t>(b))
            .I32(8, bone.parent >= 0 ? boneIds[static_cast<std::size_t>(bone.parent)] : -1)
            .F32(12, bone.position[0])
            .F32(16, bone.position[1])
            .F32(20, bone.position[2]);
        out.Add(MdlRecordKind::Bone, id, payload.Get());
        out.Add(MdlRecordKind::BoneName, id, NamePayload(bone.name));
        // A bone without children, or below without vertices, gets no list record at all rather
        // than one with a count of zero.
        if (!children[b].empty())
            out.Add(MdlRecordKind::BoneChildren, id, CountedListPayload(IdsOf(children[b], boneIds)));
        if (!influenced[b].empty())
            out.Add(MdlRecordKind::BoneVertices, id, CountedListPayload(IdsOf(influenced[b], vertexIds)));
    }
}

void ModelWriter::WriteVertices(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t v = 0; v < data.vertices.size(); ++v) {
        const VertexData& vertex = data.vertices[v];
        // The 60 bytes are position at 0, normal at 16, four bone ids at 28 and four weights at
        // 44.
        PayloadBuilder payload(60);
        for (int i = 0; i < 4; ++i)
            payload.F32(4 * i, vertex.position[i]);
        for (int i = 0; i < 3; ++i)
            payload.F32(16 + 4 * i, vertex.normal[i]);
        for (int i = 0; i < 4; ++i) {
            const std::int32_t bone = vertex.bones[i];
            // An unused slot keeps its place as -1 and its weight is still written, so bone i and
            // weight i stay paired.
            payload.I32(28 + 4 * i, bone >= 0 ? boneIds[static_cast<std::size_t>(bone)] : -1);
            payload.F32(44 + 4 * i, vertex.weights[i]);
        }
        out.Add(MdlRecordKind::Vertex, vertexIds[v], payload.Get());
    }
}

void ModelWriter::WriteFaces(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t f = 0; f < data.faces.size(); ++f) {
        const FaceData& face = data.faces[f];
        // The colour starts at 16, the texture id is at 32, the pairs start at 36 and the normal
        // at 60, which ends the record at 72. Bytes 0 to 15 stay zero.
        PayloadBuilder payload(72);
        PutColor(payload, 16, face.color);
        payload.U32(32, static_cast<std::uint32_t>(TextureId(face.texture)));
        // Each pair takes 8 bytes, so corner 1 has u at 44 and v at 48.
        for (int i = 0; i < 3; ++i)
            payload.F32(36 + 8 * i, face.texCoords[i].u).F32(40 + 8 * i, face.texCoords[i].v);
        for (int i = 0; i < 3; ++i)
            payload.F32(60 + 4 * i, face.normal[i]);
        out.Add(MdlRecordKind::Face, faceIds[f], payload.Get());
        // The corners travel in a record of their own, tied to the face by carrying the same id.
        out.Add(MdlRecordKind::VertexList, faceIds[f],
                CountedListPayload(IdsOf({face.corners[0], face.corners[1], face.corners[2]}, vertexIds)));
    }
}

void ModelWriter::WritePolygons(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t p = 0; p < data.polygons.size(); ++p) {
        const PolygonData& polygon = data.polygons[p];
        const std::int32_t id = polygonIds[p];
        // Colour at 12, texture id at 28 and response mode at 60 are the offsets Polygon::CopyFrom
        // reads, so both sides have to change together. The bytes between 32 and 59 stay zero.
        PayloadBuilder payload(64);
        PutColor(payload, 12, polygon.color);
        payload.I32(28, TextureId(polygon.texture)).I32(60, polygon.responseMode);
        out.Add(MdlRecordKind::Polygon, id, payload.Get());
        out.Add(MdlRecordKind::VertexList, id, CountedListPayload(IdsOf(polygon.corners, vertexIds)));
        // Pairs are dropped for a polygon without a texture, and a textured one without pairs gets
        // no such record.
        if (polygon.texture >= 0 && !polygon.texCoords.empty()) {
            PayloadBuilder pairs(4 + 8 * polygon.texCoords.size());
            // The leading count is a float and counts single numbers, not pairs: four pairs give
            // 8.0 and a block of 36 bytes.
            pairs.F32(0, static_cast<float>(2 * polygon.texCoords.size()));
            for (std::size_t i = 0; i < polygon.texCoords.size(); ++i)
                pairs.F32(4 + 8 * i, polygon.texCoords[i].u).F32(8 + 8 * i, polygon.texCoords[i].v);
            out.Add(MdlRecordKind::TexCoords, id, pairs.Get());
        }
    }
}

void ModelWriter::WriteSwitches(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t s = 0; s < data.switches.size(); ++s) {
        const SwitchData& polygonSwitch = data.switches[s];
        const std::int32_t id = switchIds[s];
        // The switch's own record has no payload; its base polygon and variants follow in separate
        // records under the same id.
        out.Add(MdlRecordKind::PolygonSwitch, id, {});
        out.Add(MdlRecordKind::SwitchBase, id,
                PayloadBuilder().I32(0, polygonIds[static_cast<std::size_t>(polygonSwitch.basePolygon)]).Get());
        for (std::size_t slot = 0; slot < polygonSwitch.variants.size(); ++slot) {
            const std::int32_t variantId = variantIds[s][slot];
            // The slot sits at byte 4, where PolygonVariant::CopyFrom reads it. It is the
            // variant's place in the description, counted from 0.
            out.Add(MdlRecordKind::PolygonVariant, variantId,
                    PayloadBuilder(12).I32(4, static_cast<std::int32_t>(slot)).Get());
            const std::size_t polygon = static_cast<std::size_t>(polygonSwitch.variants[slot]);
            // Several variants may show the same polygon, as each has an id of its own and refers
            // to the polygon by id.
            out.Add(MdlRecordKind::VariantPolygon, variantId, PayloadBuilder().I32(0, polygonIds[polygon]).Get());
        }
        // Comes after the variants it lists, and is written even for a switch without variants,
        // then with a count of zero.
        out.Add(MdlRecordKind::SwitchVariants, id, CountedListPayload(variantIds[s]));
    }
}

// Works from the outside in: the animation, its name, then each keyframe with its bone keys. Each
// list record follows the elements it names.
void ModelWriter::WriteAnimations(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t a = 0; a < data.animations.size(); ++a) {
        const AnimationData& animation = data.animations[a];
        const std::int32_t id = animationIds[a];
        out.Add(MdlRecordKind::Animation, id, {});
        out.Add(MdlRecordKind::AnimationName, id, NamePayload(animation.name));
        for (std::size_t k = 0; k < animation.keyframes.size(); ++k) {
            const KeyframeData& keyframe = animation.keyframes[k];
            const std::int32_t keyframeId = keyframeIds[a][k];
            // The keyframe's place in its animation goes to byte 8; the rest of the 20 bytes stays
            // zero.
            out.Add(MdlRecordKind::Keyframe, keyframeId, PayloadBuilder(20).I32(8, static_cast<std::int32_t>(k)).Get());
            for (std::size_t b = 0; b < keyframe.keys.size(); ++b) {
                const BoneKeyData& key = keyframe.keys[b];
                PayloadBuilder payload(48);
                // Key b belongs to bone b, which is why Check limits the number of keys to the
                // number of bones.
                payload.I32(4, boneIds[b]);
                // Translation takes bytes 8 to 19 and scale 36 to 47; the rotation's four floats
                // fill the gap from 20 to 35.
                for (int i = 0; i < 3; ++i)
                    payload.F32(8 + 4 * i, key.translation[i]).F32(36 + 4 * i, key.scale[i]);
                for (int i = 0; i < 4; ++i)
                    payload.F32(20 + 4 * i, key.rotation[i]);
                out.Add(MdlRecordKind::BoneKey, keyIds[a][k][b], payload.Get());
            }
            out.Add(MdlRecordKind::KeyframeBoneKeys, keyframeId, CountedListPayload(keyIds[a][k]));
        }
        out.Add(MdlRecordKind::AnimationKeyframes, id, CountedListPayload(keyframeIds[a]));
    }
}

void ModelWriter::WriteTextures(const ModelData& data, MdlFileWriter& out) const
{
    for (std::size_t t = 0; t < data.textures.size(); ++t) {
        const TextureData& texture = data.textures[t];
        const std::int32_t id = textureIds[t];
        PayloadBuilder payload(Texture::RecordLength);
        // The texture repeats its id inside the payload, unlike the other elements written here.
        // Width and height go to 12 and 16.
        payload.I32(0, id).U32(12, texture.width).U32(16, texture.height);
        out.Add(MdlRecordKind::Texture, id, payload.Get());
        out.Add(MdlRecordKind::TextureName, id, NamePayload(texture.name));
        // The pixels go out unchanged as the whole payload, so their size is known from the record
        // length as well as from width x height x 4.
        out.Add(MdlRecordKind::TexturePixels, id, texture.pixels);
    }
}
