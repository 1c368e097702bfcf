/*
 * Copies a path with each backslash turned into a slash; null gives an empty string.
 */
#include "model/LocalPath.h"

std::string LocalPath(const char* path)
{
    std::string local = path ? path : "";
    for (char& c : local)
        if (c == '\\')
            c = '/';
    return local;
}
