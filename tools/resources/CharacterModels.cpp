#include "tools/resources/ResourceParts.h"

#include <filesystem>

void WriteCharacterModels(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource");
}

void ValidateCharacterModels(const std::filesystem::path& root)
{
    (void)root;
}
