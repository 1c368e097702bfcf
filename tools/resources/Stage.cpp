#include "tools/resources/ResourceParts.h"

#include <filesystem>

void WriteStage(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource");
}

void ValidateStage(const std::filesystem::path& root)
{
    (void)root;
}
