// Feeds arbitrary bytes to the model loader as a model file, straight from memory. A load
// either gives a model, which is released again, or is refused; either way nothing may stay
// tracked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "tests/model/ModelRelease.h"

namespace {

struct Harness {
    Harness()
    {
        RegisterModelTypes(factory);
        EngineFacade::Instance()->SetFactory(&factory);
        ModelFacade::Instance()->SetFactory(&factory);
        ModelFacade::Instance()->GetModelLoader();
        baseline = factory.LiveCount();
    }

    GameObjectFactory factory;
    std::size_t baseline = 0;
};

Harness& TheHarness()
{
    static Harness* harness = new Harness;
    return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& harness = TheHarness();
    try {
        Model* model = ModelFacade::Instance()->GetModelLoader()->LoadBytes(data, size);
        ReleaseLoadedModel(model);
    } catch (const KeshException&) {
        // refused: the loader's answer to a bad file
    }
    if (harness.factory.LiveCount() != harness.baseline) {
        std::fprintf(stderr, "objects left tracked: %zu, expected %zu\n", harness.factory.LiveCount(),
                     harness.baseline);
        std::abort();
    }
    return 0;
}
