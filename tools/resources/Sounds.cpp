#include "tools/resources/ResourceParts.h"

#include <filesystem>

void WriteSounds(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource");
}

void ValidateSounds(const std::filesystem::path& root)
{
    (void)root;
}
