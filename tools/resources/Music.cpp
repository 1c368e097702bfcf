#include "tools/resources/ResourceParts.h"

#include <filesystem>

void WriteMusic(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource");
}

void ValidateMusic(const std::filesystem::path& root)
{
    (void)root;
}
