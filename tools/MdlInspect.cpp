// mdl-inspect FILE: loads a model file and prints a summary of it, or the loader's error.
#include <cstdio>
#include <iostream>
#include <new>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "tools/ModelSummary.h"

namespace {

void ReportError(const char* path, const KeshException& error, const std::string& what)
{
    std::cerr << "mdl-inspect: " << path << ": " << what;
    if (error.GetDescript())
        std::cerr << ": " << error.GetDescript();
    std::cerr << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mdl-inspect FILE.mdl\n";
        return 2;
    }
    const char* path = argv[1];
    // The factory lives until the process ends: the inspector keeps the loaded model to the
    // end, and the factory's exit walk and its line belong to the game.
    auto* factory = new (std::nothrow) GameObjectFactory;
    if (!factory) {
        std::cerr << "mdl-inspect: out of memory\n";
        return 1;
    }
    RegisterModelTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
    try {
        const Model* model = ModelFacade::Instance()->GetModelLoader()->Load(path);
        std::cout << path << '\n';
        PrintModelSummary(*model, std::cout);
        return 0;
    } catch (const FileNotMatchException& error) {
        ReportError(path, error, std::string("file format wrong (required file type: ") +
                                     (error.GetRequiredType() ? error.GetRequiredType() : "?") + ")");
    } catch (const FileVersionNotMatchException& error) {
        ReportError(path, error, std::string("file version not match (required file version: ") +
                                     (error.GetRequiredVersion() ? error.GetRequiredVersion() : "?") + ")");
    } catch (const MemoryAllocateException& error) {
        ReportError(path, error, "out of memory");
    } catch (const KeshException& error) {
        ReportError(path, error, error.GetName());
    }
    return 1;
}
