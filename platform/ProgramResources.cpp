/*
 * Answers each resource lookup with an empty block and false.
 */
#include "platform/ProgramResources.h"

namespace platform {

bool FindProgramResource(const char*, const char*, ResourceBytes& out)
{
    out = ResourceBytes{};
    return false;
}

}  // namespace platform
