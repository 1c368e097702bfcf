/*
 * Fills a std::map with owned recorders and checks that DestroyInAscendingOrder empties it while
 * running the destructors from the smallest key up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "audio/AscendingTeardown.h"

namespace {

// Notes its id when destroyed.
struct Recorder {
    Recorder(std::int32_t key, std::vector<std::int32_t>& log) : id(key), destroyed(log) {}
    ~Recorder() { destroyed.push_back(id); }
    std::int32_t id;
    std::vector<std::int32_t>& destroyed;
};

TEST(AscendingTeardownTest, OwnedValuesAreDestroyedFromTheLowestKeyUp)
{
    std::vector<std::int32_t> destroyed;
    std::map<std::int32_t, std::unique_ptr<Recorder>> map;
    // The keys go in unsorted and include negatives, so neither insertion order nor unsigned order
    // would pass.
    for (const std::int32_t id : {7, -3, 12, 0, 5, 100, -40, 2})
        map.emplace(id, std::make_unique<Recorder>(id, destroyed));
    DestroyInAscendingOrder(map);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(destroyed, (std::vector<std::int32_t>{-40, -3, 0, 2, 5, 7, 12, 100}));
}

}  // namespace
