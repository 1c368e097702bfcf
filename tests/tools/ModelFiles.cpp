/*
 * Loads model files from the resource tree through ModelFacade's loader, with the model types
 * registered for as long as the owning object lives, and builds the paths for those files and for
 * pictures.
 */
#include "tests/tools/ModelFiles.h"

#include "app/exceptions/KeshException.h"
#include "app/facade/ModelFacade.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "render/ModelToolkit.h"

std::filesystem::path ResourceRoot()
{
    return BRAWLER_RESOURCE_ROOT;
}

std::filesystem::path ArtefactFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(BRAWLER_RESOURCE_ROOT) / "artefacts" / name;
    std::filesystem::create_directories(folder);
    return folder;
}

LoadedModels::LoadedModels()
    : scope(std::make_unique<FactoryScope>(std::initializer_list<FactoryScope::Registration>{RegisterModelTypes}))
{
}

LoadedModels::~LoadedModels()
{
    // This body runs before the members are destroyed, so the models are released while scope
    // still holds the registrations.
    ModelToolkit toolkit;
    for (Model* model : models)
        toolkit.ReleaseModel(model);
}

const Model* LoadedModels::Load(const std::string& name)
{
    return LoadFile(ResourceRoot() / "resource" / "model" / name);
}

const Model* LoadedModels::LoadFile(const std::filesystem::path& file)
{
    try {
        models.push_back(ModelFacade::Instance()->GetModelLoader()->Load(file.string().c_str()));
        // The vector keeps ownership: callers must not release the pointer or use it after this
        // object is gone.
        return models.back();
    } catch (const KeshException&) {
        return nullptr;
    }
}
