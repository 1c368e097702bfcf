/*
 * Checks that OpenGL offers a large enough texture size and depth buffer, prints each result and
 * lets the user decide when one falls short. CheckSystem reads the two values from the current
 * context and passes them to CheckSystemWith, which holds the limits and asks the question.
 */
#include "app/SystemCheck.h"

#include <cstdio>

#include <GL/gl.h>

bool CheckSystemWith(int maxTextureSize, int depthBits, WindowHandle owner, platform::Dialogs& dialogs)
{
    // Kept across both tests, so a first failure doesn't hide the second result and the question
    // is asked once.
    bool failed = false;
    std::printf("Checking system......\n");
    std::printf("max texture size is: %d......", maxTextureSize);
    // The limit itself passes: 1024 is accepted, while 512 or the 0 of a missing context fails.
    if (maxTextureSize < 1024) {
        std::printf("fail\n");
        std::printf("advice:at lease 1024 of max texture size is required, you need to upgrade your vidio card!\n");
        failed = true;
    } else {
        std::printf("pass\n");
    }
    std::printf("max depth buffer bits is: %d......", depthBits);
    if (depthBits < 16) {
        std::printf("fail\n");
        std::printf("advice:at lease 16 of depth buffer bits is required, you need to upgrade your vidio card or "
                    "reset the depth buffer bit of your video card!\n");
        failed = true;
    } else {
        std::printf("pass\n");
    }
    std::fflush(stdout);
    if (!failed)
        return true;
    const int answer = dialogs.Show(owner,
                                    "Your system is lower than requirement, more details could refer to the console "
                                    "message !do you want to continue?",
                                    "Warning", platform::box::YesNo | platform::box::IconQuestion);
    // Any answer other than Yes counts as no, and EngineThreadMain then skips the mission.
    return answer == platform::box::AnswerYes;
}

bool CheckSystem(WindowHandle owner)
{
    // Start from 0 so that a missing context reads as a failed check, not as garbage.
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    return CheckSystemWith(maxTextureSize, depthBits, owner, platform::SystemDialogs());
}
