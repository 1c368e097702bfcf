#pragma once

#include "app/exceptions/KeshException.h"

// A facade answers null for a class the program does not carry; a load cannot go on without it.
template <class T>
T* Require(T* made)
{
    if (!made)
        throw MemoryAllocateException();
    return made;
}
