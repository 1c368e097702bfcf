#pragma once

#include <cstdint>
#include <vector>

#include "model/ModelData.h"

class MdlFileWriter;

// Writes a model described by ModelData as a ".mdl" file that the model loader reads back
// into the same model. Record ids are given in list order, so the loaded lists keep the
// order of the description. Throws std::invalid_argument for a description that is empty or
// refers to elements it does not have; answers false when the file cannot be written.
class ModelWriter {
public:
    bool Write(const ModelData& data, const char* path);

private:
    void Check(const ModelData& data) const;
    void AssignIds(const ModelData& data);
    void WriteSkeleton(const ModelData& data, MdlFileWriter& out) const;
    void WriteVertices(const ModelData& data, MdlFileWriter& out) const;
    void WriteFaces(const ModelData& data, MdlFileWriter& out) const;
    void WritePolygons(const ModelData& data, MdlFileWriter& out) const;
    void WriteSwitches(const ModelData& data, MdlFileWriter& out) const;
    void WriteAnimations(const ModelData& data, MdlFileWriter& out) const;
    void WriteTextures(const ModelData& data, MdlFileWriter& out) const;

    std::int32_t TextureId(std::int32_t texture) const;

    // Record ids by element index.
    std::vector<std::int32_t> boneIds, vertexIds, faceIds, polygonIds, switchIds, animationIds, textureIds;
    std::vector<std::vector<std::int32_t>> variantIds, keyframeIds;
    std::vector<std::vector<std::vector<std::int32_t>>> keyIds;
};
