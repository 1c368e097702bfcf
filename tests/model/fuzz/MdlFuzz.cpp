// Feeds arbitrary bytes to the model loader twice: straight from memory, and as a model file
// (one that lives in memory) read by the path the game takes. A load either gives a model,
// which is released again, or is refused; both ways must give the same answer, and nothing may
// stay tracked.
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
#include "tests/support/FuzzInputFile.h"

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
    FuzzInputFile file;
};

// True when the load gave a model (released again), false when it was refused.
template <typename Load>
bool Loaded(Load load)
{
    try {
        Model* model = load();
        if (!model)
            return false;
        ReleaseLoadedModel(model);
        return true;
    } catch (const KeshException&) {
        return false;  // refused: the loader's answer to a bad file
    }
}

Harness& TheHarness()
{
    static Harness* harness = new Harness;
    return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& harness = TheHarness();
    ModelLoader* loader = ModelFacade::Instance()->GetModelLoader();
    const bool fromMemory = Loaded([&] { return loader->LoadBytes(data, size); });
    harness.file.Hold(data, size);
    const bool fromFile = Loaded([&] { return loader->Load(harness.file.Path()); });
    if (fromMemory != fromFile) {
        std::fprintf(stderr, "loaded from memory: %d, from the file: %d\n", fromMemory, fromFile);
        std::abort();
    }
    if (harness.factory.LiveCount() != harness.baseline) {
        std::fprintf(stderr, "objects left tracked: %zu, expected %zu\n", harness.factory.LiveCount(),
                     harness.baseline);
        std::abort();
    }
    return 0;
}
