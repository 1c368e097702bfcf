/*
 * Runs the system check over a table of texture sizes and depth bits, and compares the console
 * text, the dialog and the returned verdict. A dialog is expected only if a requirement fails, and
 * then its answer decides the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SystemCheck.h"
#include "tests/app/ScriptedPlatform.h"

namespace {

// Compared byte for byte with the console output, so any change of wording there must be repeated
// here.
const std::string kTextureAdvice =
    "advice:at lease 1024 of max texture size is required, you need to upgrade your vidio card!\n";
const std::string kDepthAdvice =
    "advice:at lease 16 of depth buffer bits is required, you need to upgrade your vidio card or reset the depth "
    "buffer bit of your video card!\n";

TEST(SystemCheck, PrintsEachRequirementAndAsksOnlyWhenOneFails)
{
    // The first row sits exactly on both limits, 1024 and 16, and passes; its No answer has no
    // effect because nobody is asked. With 512 and 24 the same check yields true or false
    // depending on the answer alone. Depth 15 is one below the limit and fails.
    const struct {
        int texture, depth, answer;
        std::string output;
        bool asks, result;
    } cases[] = {
        {1024, 16, platform::box::AnswerNo,
         "Checking system......\nmax texture size is: 1024......pass\nmax depth buffer bits is: 16......pass\n", false,
         true},
        {512, 24, platform::box::AnswerYes,
         "Checking system......\nmax texture size is: 512......fail\n" + kTextureAdvice +
             "max depth buffer bits is: 24......pass\n",
         true, true},
        {512, 24, platform::box::AnswerNo,
         "Checking system......\nmax texture size is: 512......fail\n" + kTextureAdvice +
             "max depth buffer bits is: 24......pass\n",
         true, false},
        {0, 0, platform::box::AnswerNo,
         "Checking system......\nmax texture size is: 0......fail\n" + kTextureAdvice +
             "max depth buffer bits is: 0......fail\n" + kDepthAdvice,
         true, false},
        {16384, 15, platform::box::AnswerYes,
         "Checking system......\nmax texture size is: 16384......pass\nmax depth buffer bits is: 15......fail\n" +
             kDepthAdvice,
         true, true},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer = c.answer;
        // A made-up handle that is only compared, never dereferenced here; it shows that the owner
        // is handed on to the dialog.
        WindowHandle owner = reinterpret_cast<WindowHandle>(0x42);
        testing::internal::CaptureStdout();
        const bool result = CheckSystemWith(c.texture, c.depth, owner, dialogs);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        EXPECT_EQ(result, c.result);
        // Two failures, as in the 0 and 0 row, still lead to one dialog. The assertion also ends
        // the test before shown[0] could be read from an empty list.
        ASSERT_EQ(dialogs.shown.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(dialogs.shown[0].text,
                      "Your system is lower than requirement, more details could refer to the console message !do "
                      "you want to continue?");
            EXPECT_EQ(dialogs.shown[0].caption, "Warning");
            EXPECT_EQ(dialogs.shown[0].style, 36u);
            EXPECT_EQ(dialogs.shown[0].owner, owner);
        }
    }
}

}  // namespace
