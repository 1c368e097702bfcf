// mdl-fuzz-seeds DIR: writes the fuzz target's seed corpus, model files made by the writer:
// the sample models, and the game's resource models with their textures cut down to 2 x 2
// texels, which leaves every record kind and reference they hold in a file small enough to
// be one fuzz input.
#include <cstdio>
#include <string>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "tests/model/SampleModels.h"
#include "tools/resources/CutsceneModels.h"
#include "tools/resources/DoorModels.h"
#include "tools/resources/FighterModels.h"
#include "tools/resources/StageMap.h"
#include "tools/resources/StagePieces.h"

namespace {

// Works on its own copy. Size and pixels have to change together: 2 x 2 texels of 4 bytes make 16
// bytes, the first 16 of the old pixels rather than a scaled picture.
ModelData WithSmallTextures(ModelData model)
{
    for (TextureData& texture : model.textures) {
        texture.width = texture.height = 2;
        texture.pixels.resize(2 * 2 * 4);
    }
    return model;
}

bool WriteSeed(const std::string& dir, const std::string& name, const ModelData& data)
{
    const std::string path = dir + "/" + name;
    if (ModelWriter().Write(data, path.c_str()))
        return true;
    std::fprintf(stderr, "mdl-fuzz-seeds: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mdl-fuzz-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    auto* factory = new GameObjectFactory;
    RegisterModelTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);

    ModelData rigged = RiggedSampleModel();
    // With the bones gone, the vertices' bone indices would point at nothing, so each is set to
    // -1.
    ModelData meshOnly = rigged;
    meshOnly.bones.clear();
    meshOnly.animations.clear();
    for (VertexData& vertex : meshOnly.vertices)
        for (std::int32_t& bone : vertex.bones)
            bone = -1;
    // The opposite half: bones and the animations that move them, with no vertices, faces or
    // textures.
    ModelData skeletonOnly;
    skeletonOnly.bones = rigged.bones;
    skeletonOnly.animations = rigged.animations;

    const ModelData plain = PlainSampleModel();
    const struct {
        const char* name;
        // Refers to the models above instead of copying them; they live until main returns.
        const ModelData& data;
    } seeds[] = {{"rigged.mdl", rigged}, {"plain.mdl", plain}, {"mesh.mdl", meshOnly},
                 {"skeleton.mdl", skeletonOnly}};
    for (const auto& seed : seeds)
        if (!WriteSeed(dir, seed.name, seed.data))
            return 1;
    const struct {
        const char* name;
        // Holding the builder rather than its result means each model is built at its turn in the
        // loop and freed before the next one.
        ModelData (*build)();
    } resources[] = {{"Map1.mdl", BuildStageMap}, {"Corvane.mdl", BuildCorvane}, {"Tessick.mdl", BuildTessick},
                     {"Ulgrim.mdl", BuildUlgrim},  {"Opening.mdl", BuildOpening}, {"Scene1.mdl", BuildSceneOne},
                     {"Door1.mdl", BuildDoor1},    {"Door2.mdl", BuildDoor2}};
    for (const auto& resource : resources)
        if (!WriteSeed(dir, resource.name, WithSmallTextures(resource.build())))
            return 1;
    // Stage pieces are written as built, without passing through WithSmallTextures, and each takes
    // its file name from its table entry.
    for (const StagePieceSpec& piece : StagePieceTable())
        if (!WriteSeed(dir, piece.name + std::string(".mdl"), BuildStagePiece(piece)))
            return 1;
    // Both facades hold a pointer to the factory, so they let go of it before it is deleted.
    EngineFacade::Instance()->SetFactory(nullptr);
    ModelFacade::Instance()->SetFactory(nullptr);
    delete factory;
    return 0;
}
