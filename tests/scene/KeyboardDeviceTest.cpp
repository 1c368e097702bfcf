/*
 * Tests the keyboard device against a fake source whose keys and losses are set by hand. Poll
 * takes one reading from the source, and GetKeys answers from that reading until the next Poll.
 * The tests cover the bit that means held, codes outside the table, losing and regaining the
 * source, and a device that has no source.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "scene/KeyboardDevice.h"

namespace {

// A keyboard whose state and losses the test sets.
class FakeKeyboard : public platform::KeyboardSource {
public:
    // Kept outside the fake because the device takes ownership of the fake; the test goes on
    // changing keys and reading counters through this struct.
    struct Shared {
        std::uint8_t keys[platform::KeyCount] = {};
        bool lost = false;
        bool regainOnAcquire = false;
        int reads = 0;
        int acquires = 0;
    };
    explicit FakeKeyboard(Shared& shared) : shared(shared) {}

    platform::ReadResult Read(std::uint8_t* out) override
    {
        ++shared.reads;
        if (shared.lost)
            return platform::ReadResult::Lost;
        std::memcpy(out, shared.keys, sizeof shared.keys);
        return platform::ReadResult::Ok;
    }
    platform::ReadResult Acquire() override
    {
        ++shared.acquires;
        if (shared.regainOnAcquire)
            shared.lost = false;
        return shared.lost ? platform::ReadResult::Lost : platform::ReadResult::Ok;
    }

private:
    Shared& shared;
};

// The order of the members matters: shared has to exist before the device is built with a
// reference to it.
struct Fixture {
    FakeKeyboard::Shared shared;
    KeyboardDevice device{std::make_unique<FakeKeyboard>(shared)};

    std::vector<int> Read(std::vector<std::int32_t> codes)
    {
        // Filled with 0xEE, so a slot that GetKeys skipped would read 238 and not pass for
        // released.
        std::vector<std::uint8_t> out(codes.size(), 0xEE);
        device.GetKeys(codes.data(), static_cast<std::int32_t>(codes.size()), out.data());
        return {out.begin(), out.end()};
    }
};

TEST(KeyboardDevice, ReportsHeldKeysByBit7AndOutOfRangeCodesAsReleased)
{
    Fixture f;
    f.shared.keys[platform::key::W] = 0x80;
    f.shared.keys[platform::key::A] = 0x7F;  // only bit 7 counts
    f.shared.keys[0] = 0x80;
    f.shared.keys[255] = 0x80;
    f.device.Poll();
    EXPECT_EQ(f.Read({platform::key::W, platform::key::S}), (std::vector<int>{1, 0}));
    // -1 and 256 lie just outside the table while 0 and 255, its ends, are held, so a bound that
    // is off by one changes the answer.
    EXPECT_EQ(f.Read({platform::key::A, -1, 256, 0, 255, 1 << 20}), (std::vector<int>{0, 0, 0, 1, 1, 0}));
}

TEST(KeyboardDevice, ReadersOfOneFrameSeeThatFramesPoll)
{
    Fixture f;
    f.shared.keys[platform::key::U] = 0x80;
    f.device.Poll();
    f.shared.keys[platform::key::U] = 0;  // released after the poll
    EXPECT_EQ(f.Read({platform::key::U}), (std::vector<int>{1}));
    EXPECT_EQ(f.Read({platform::key::U}), (std::vector<int>{1}));
    f.device.Poll();
    EXPECT_EQ(f.Read({platform::key::U}), (std::vector<int>{0}));
}

TEST(KeyboardDevice, ALostDeviceReadsAllReleasedAndIsRetakenOncePerPoll)
{
    Fixture f;
    f.shared.keys[platform::key::W] = 0x80;
    f.device.Poll();
    f.shared.lost = true;
    // Acquires made before this point are subtracted, so only those of the next poll count.
    const int acquiresBefore = f.shared.acquires;
    f.device.Poll();
    EXPECT_EQ(f.Read({platform::key::W}), (std::vector<int>{0}));
    EXPECT_EQ(f.shared.acquires - acquiresBefore, 1);
    f.device.Poll();  // still lost: still released, and no waiting
    EXPECT_EQ(f.Read({platform::key::W}), (std::vector<int>{0}));

    // One poll reads, finds the source lost, acquires it and reads once more.
    f.shared.regainOnAcquire = true;  // focus is back: the same poll reads the keys again
    f.device.Poll();
    EXPECT_EQ(f.Read({platform::key::W}), (std::vector<int>{1}));
}

// Without a source, Poll must do nothing harmful and GetKeys must still write its answers: the 9s
// have to become 0.
TEST(KeyboardDevice, ADeviceThatCouldNotBeMadeReadsReleased)
{
    KeyboardDevice device{std::unique_ptr<platform::KeyboardSource>()};
    device.Poll();
    const std::int32_t codes[] = {platform::key::W, platform::key::Escape};
    std::uint8_t out[2] = {9, 9};
    device.GetKeys(codes, 2, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

}  // namespace
