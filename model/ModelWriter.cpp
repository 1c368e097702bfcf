/*
 * Turns a model description into a file in a fixed order: check it, number its elements, open the
 * output, then write the records part by part. The id tables filled by the numbering step are the
 * state that the writing steps share, and they look ids up there by element index. Numbering
 * everything first lets a record name one that comes later in the file.
 */
#include "model/ModelWriter.h"

#include "model/MdlFileWriter.h"

bool ModelWriter::Write(const ModelData& data, const char* path)
{
    // Runs before the file is opened, so a description that is refused throws before the path is
    // touched.
    Check(data);
    AssignIds(data);
    MdlFileWriter out(path);
    if (!out.IsOpen())
        return false;
    WriteSkeleton(data, out);
    WriteVertices(data, out);
    WriteFaces(data, out);
    WritePolygons(data, out);
    WriteSwitches(data, out);
    WriteAnimations(data, out);
    WriteTextures(data, out);
    return out.Finish();
}

void ModelWriter::AssignIds(const ModelData& data)
{
    // One running id for every element, so that no two records of the file share one.
    std::int32_t next = 1;
    auto take = [&next](std::size_t n) {
        std::vector<std::int32_t> ids(n);
        for (auto& id : ids)
            id = next++;
        return ids;
    };
    // With two bones and three vertices, the bones get 1 and 2, the vertices 3 to 5 and the first
    // face 6.
    boneIds = take(data.bones.size());
    vertexIds = take(data.vertices.size());
    faceIds = take(data.faces.size());
    polygonIds = take(data.polygons.size());
    switchIds = take(data.switches.size());
    // The nested tables are filled by appending, so ids of an earlier Write have to be dropped
    // first.
    variantIds.clear();
    for (const SwitchData& polygonSwitch : data.switches)
        variantIds.push_back(take(polygonSwitch.variants.size()));
    animationIds = take(data.animations.size());
    keyframeIds.clear();
    keyIds.clear();
    for (const AnimationData& animation : data.animations) {
        keyframeIds.push_back(take(animation.keyframes.size()));
        keyIds.emplace_back();
        for (const KeyframeData& keyframe : animation.keyframes)
            keyIds.back().push_back(take(keyframe.keys.size()));
    }
    textureIds = take(data.textures.size());
}

// Ids start at 1, so 0 can stand for no texture without naming a record.
std::int32_t ModelWriter::TextureId(std::int32_t texture) const
{
    return texture >= 0 ? textureIds[static_cast<std::size_t>(texture)] : 0;
}
