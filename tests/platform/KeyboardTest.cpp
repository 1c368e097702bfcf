/*
 * Feeds key and focus events into the platform layer and checks the table of key bytes that a
 * keyboard source reads back: 0x80 for a key held down, 0x00 otherwise. The events go in through
 * free functions that take no keyboard object, so the key state is shared by the tests and must be
 * left released by each of them. The fixture gives its window the focus before a test and takes it
 * away afterwards. A keyboard is tied to one window handle, and reading or acquiring it reports
 * Lost while that window lacks the focus.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/Keyboard.h"

namespace {

// A key the game reads: the window system's scan code (the USB usage id) and the game's code.
struct KeyCase {
    const char* name;
    int scancode;
    int code;
};

const KeyCase GameKeys[] = {
    {"Up", 82, 0xC8},        {"Down", 81, 0xD0},      {"Left", 80, 0xCB},      {"Right", 79, 0xCD},
    {"W", 26, 0x11},         {"A", 4, 0x1E},          {"S", 22, 0x1F},         {"D", 7, 0x20},
    {"J", 13, 0x24},         {"K", 14, 0x25},         {"L", 15, 0x26},         {"U", 24, 0x16},
    {"I", 12, 0x17},         {"P", 19, 0x19},         {"Enter", 40, 0x1C},     {"Escape", 41, 0x01},
    {"Y", 28, 0x15},         {"N", 17, 0x31},         {"Space", 44, 0x39},     {"NumLock", 83, 0x45},
    {"KeypadDivide", 84, 0xB5}, {"KeypadMultiply", 85, 0x37}, {"KeypadMinus", 86, 0x4A},
    {"KeypadPlus", 87, 0x4E},   {"KeypadEnter", 88, 0x9C},    {"Keypad1", 89, 0x4F},
    {"Keypad2", 90, 0x50},      {"Keypad3", 91, 0x51},        {"Keypad4", 92, 0x4B},
    {"Keypad5", 93, 0x4C},      {"Keypad6", 94, 0x4D},        {"Keypad7", 95, 0x47},
    {"Keypad8", 96, 0x48},      {"Keypad9", 97, 0x49},        {"Keypad0", 98, 0x52},
    {"KeypadPeriod", 99, 0x53},
};

// Key events and focus changes as the main thread's queue reports them, for a window of the
// test's own (the keyboard only compares the handle).
class WindowKeys : public testing::Test {
protected:
    void SetUp() override { platform::NoteFocus(window, true); }
    // Losing the focus releases the held keys, so a test that stops at a failed ASSERT with a key
    // still down does not pass it on to the next one.
    void TearDown() override { platform::NoteFocus(window, false); }

    std::array<std::uint8_t, platform::KeyCount> Read(platform::ReadResult expected = platform::ReadResult::Ok)
    {
        std::array<std::uint8_t, platform::KeyCount> state;
        // 0xEE is neither of the two valid bytes, so an entry that Read leaves unwritten fails the
        // comparisons instead of passing as released.
        state.fill(0xEE);
        EXPECT_EQ(keyboard->Read(state.data()), expected);
        return state;
    }

    int stand = 0;
    // The address of stand serves as a unique handle that is not null. Members initialise in
    // declaration order, so stand, window and keyboard must stay in this order.
    WindowHandle window = reinterpret_cast<WindowHandle>(&stand);
    std::unique_ptr<platform::KeyboardSource> keyboard = platform::OpenKeyboard(window);
};

TEST_F(WindowKeys, EveryKeyTheGameReadsLandsOnItsCodeAndOnlyThere)
{
    ASSERT_NE(keyboard, nullptr);
    for (const KeyCase& key : GameKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(platform::KeyCodeFromScancode(key.scancode), key.code);
        platform::NoteKeyEvent(key.scancode, true);
        const auto down = Read();
        // The whole table is compared, not just one entry: with W (scan code 26) down, index 0x11
        // must be 0x80 and the others 0x00, which catches a key that lands on two codes.
        for (int code = 0; code < platform::KeyCount; ++code)
            ASSERT_EQ(down[code], code == key.code ? 0x80 : 0x00) << "code " << code;
        platform::NoteKeyEvent(key.scancode, false);
        EXPECT_EQ(Read()[key.code], 0x00);
    }
}

TEST_F(WindowKeys, KeysWithoutACodeChangeNothing)
{
    // These include values outside the range of real keys, among them a negative one, which must
    // not be used as an index.
    for (int scancode : {0, 1, 2, 3, 300, 511, -1}) {
        EXPECT_EQ(platform::KeyCodeFromScancode(scancode), -1) << scancode;
        platform::NoteKeyEvent(scancode, true);
    }
    for (std::uint8_t byte : Read())
        ASSERT_EQ(byte, 0x00);
}

TEST_F(WindowKeys, FocusLossReleasesEveryKeyForGood)
{
    for (const KeyCase& key : GameKeys)
        platform::NoteKeyEvent(key.scancode, true);
    const auto held = Read();
    for (const KeyCase& key : GameKeys)
        EXPECT_EQ(held[key.code], 0x80) << key.name;

    platform::NoteFocus(window, false);
    Read(platform::ReadResult::Lost);
    EXPECT_EQ(keyboard->Acquire(), platform::ReadResult::Lost);

    // Keys let go while the window was away are never reported: back in focus, all read released.
    platform::NoteFocus(window, true);
    // Regaining the focus is followed by Acquire before the next Read, the order in which a caller
    // recovers from Lost.
    EXPECT_EQ(keyboard->Acquire(), platform::ReadResult::Ok);
    for (std::uint8_t byte : Read())
        ASSERT_EQ(byte, 0x00);
}

TEST_F(WindowKeys, AnotherWindowsFocusLossLeavesTheKeysAlone)
{
    int otherStand = 0;
    platform::NoteKeyEvent(26, true);  // W
    platform::NoteFocus(reinterpret_cast<WindowHandle>(&otherStand), false);
    EXPECT_EQ(Read()[0x11], 0x80);
    platform::NoteKeyEvent(26, false);
}

}  // namespace
