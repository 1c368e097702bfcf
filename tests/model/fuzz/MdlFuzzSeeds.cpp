// mdl-fuzz-seeds DIR: writes the fuzz target's seed corpus, model files made by the writer.
#include <cstdio>
#include <string>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "tests/model/SampleModels.h"

// Exit code 2 means a wrong number of arguments and 1 a seed that could not be written; seeds
// written before the failure stay.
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
    ModelData meshOnly = rigged;
    meshOnly.bones.clear();
    meshOnly.animations.clear();
    // With the bones gone, an index left in a vertex would point at no bone, so each is set to -1.
    for (VertexData& vertex : meshOnly.vertices)
        for (std::int32_t& bone : vertex.bones)
            bone = -1;
    ModelData skeletonOnly;
    skeletonOnly.bones = rigged.bones;
    skeletonOnly.animations = rigged.animations;

    const ModelData plain = PlainSampleModel();
    // The table refers to the models without copying them, so they have to outlive the loop.
    const struct {
        const char* name;
        const ModelData& data;
    } seeds[] = {{"rigged.mdl", rigged}, {"plain.mdl", plain}, {"mesh.mdl", meshOnly},
                 {"skeleton.mdl", skeletonOnly}};
    for (const auto& seed : seeds) {
        const std::string path = dir + "/" + seed.name;
        if (!ModelWriter().Write(seed.data, path.c_str())) {
            std::fprintf(stderr, "mdl-fuzz-seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // The facades let go of the factory before it is deleted, or they would keep a dangling
    // pointer.
    EngineFacade::Instance()->SetFactory(nullptr);
    ModelFacade::Instance()->SetFactory(nullptr);
    delete factory;
    return 0;
}
