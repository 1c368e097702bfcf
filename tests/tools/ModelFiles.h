#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FactoryScope.h"

class Model;

// The resource tree the build wrote.
std::filesystem::path ResourceRoot();
// Artefacts of looking at the generated resources go under the build tree.
std::filesystem::path ArtefactFolder(const std::string& name);

// Model files of the generated tree loaded with the game's loader; released with this object.
class LoadedModels {
public:
    LoadedModels();
    ~LoadedModels();
    LoadedModels(const LoadedModels&) = delete;
    LoadedModels& operator=(const LoadedModels&) = delete;

    // The file under resource/model; null when the loader refuses it.
    const Model* Load(const std::string& name);
    const Model* LoadFile(const std::filesystem::path& file);

private:
    std::unique_ptr<FactoryScope> scope;
    std::vector<class Model*> models;
};
