/*
 * Turns backslashes into slashes and leaves other characters alone; null gives an empty string.
 */
#include "platform/FilePath.h"

namespace platform {

std::string LocalFilePath(const char* path)
{
    std::string local = path ? path : "";
    for (char& c : local)
        if (c == '\\')
            c = '/';
    return local;
}

}  // namespace platform
