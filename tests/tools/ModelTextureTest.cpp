// Texture names across the whole generated tree: the renderer shares textures by name, so a
// name used by two models would draw one model with the other's pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "model/Model.h"
#include "model/Texture.h"
#include "tests/tools/ModelFiles.h"

namespace {

bool PowerOfTwo(std::uint32_t n)
{
    return n > 0 && n <= 1024 && (n & (n - 1)) == 0;
}

TEST(ModelTextures, NamesAreUniqueAcrossEveryModelAndSizesArePowersOfTwo)
{
    LoadedModels models;
    std::map<std::string, std::string> owner;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourceRoot() / "resource")) {
        if (entry.path().extension() != ".mdl")
            continue;
        ++files;
        const Model* model = models.LoadFile(entry.path());
        ASSERT_NE(model, nullptr) << entry.path();
        const std::string file = entry.path().filename().string();
        for (auto it = model->TexturesBegin(); it != model->TexturesEnd(); ++it) {
            const Texture* texture = it->second;
            ASSERT_NE(texture->GetName(), nullptr) << file;
            const auto [at, fresh] = owner.emplace(texture->GetName(), file);
            EXPECT_TRUE(fresh) << "\"" << texture->GetName() << "\" is in " << at->second << " and " << file;
            EXPECT_TRUE(PowerOfTwo(texture->GetWidth()) && PowerOfTwo(texture->GetHeight())) << texture->GetName();
        }
    }
    EXPECT_GE(files, 8 + 23);
}

}  // namespace
