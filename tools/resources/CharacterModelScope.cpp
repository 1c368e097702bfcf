/*
 * Sets up a factory with the model types registered, hands it to both facades, and takes it back
 * on destruction. Load records each model so that the destructor can release it, which ends the
 * life of the references handed out. Scopes must not overlap, because the destructor sets the
 * facades' factory to null instead of restoring an earlier one.
 */
#include "tools/resources/CharacterModelScope.h"

#include <stdexcept>
#include <string>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "render/ModelToolkit.h"

CharacterModelScope::CharacterModelScope() : factory(new GameObjectFactory)
{
    RegisterModelTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
}

// The models go first, and both facades drop the factory before it is deleted, so neither keeps a
// dangling pointer.
CharacterModelScope::~CharacterModelScope()
{
    ModelToolkit toolkit;
    for (Model* model : models)
        toolkit.ReleaseModel(model);
    ModelFacade::Instance()->DestroyCachedLoader();
    ModelFacade::Instance()->SetFactory(nullptr);
    EngineFacade::Instance()->SetFactory(nullptr);
    delete factory;
}

const Model& CharacterModelScope::Load(const std::filesystem::path& file)
{
    try {
        Model* model = ModelFacade::Instance()->GetModelLoader()->Load(file.string().c_str());
        models.push_back(model);
        return *model;
    } catch (const KeshException& error) {
        throw std::runtime_error(file.string() + ": the model loader refused it (" + error.GetName() + ")");
    }
}

void CharacterModelScope::Write(const ModelData& model, const std::filesystem::path& file)
{
    if (!ModelWriter().Write(model, file.string().c_str()))
        throw std::runtime_error("cannot write " + file.string());
}
