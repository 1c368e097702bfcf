// The builder writes the same bytes on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/resources/ResourceParts.h"

namespace {

std::vector<char> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourceBuilder, CharactersSoundsAndMusicComeOutTheSameEveryRun)
{
    // A folder of this process's own: other builds may run the same test at the same time.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("brawler-builder-runs-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    for (const char* run : {"first", "second"}) {
        WriteCharacterModels(base / run);
        WriteSounds(base / run);
        WriteMusic(base / run);
    }
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base / "first")) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path other = base / "second" / std::filesystem::relative(entry.path(), base / "first");
        ASSERT_TRUE(std::filesystem::exists(other)) << other;
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(other)) << entry.path() << " differs between runs";
        ++compared;
    }
    EXPECT_EQ(compared, 7 + 10 + 7);
    std::filesystem::remove_all(base);
}

}  // namespace
