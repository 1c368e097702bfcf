/*
 * Keeps a private heap copy of a C string, replaced by each Set and freed with its owner.
 */
#pragma once

#include <cstring>
#include <memory>
#include <new>

#include "app/exceptions/KeshException.h"

// A NUL-terminated name an element owns; null until first set.
class OwnedString {
public:
    void Set(const char* text)
    {
        // The old text goes first, so a null argument or a failed allocation leaves the name null.
        chars.reset();
        if (!text)
            return;
        const std::size_t length = std::strlen(text);
        chars.reset(new (std::nothrow) char[length + 1]);
        if (!chars)
            throw MemoryAllocateException();
        std::memcpy(chars.get(), text, length + 1);
    }

    const char* Get() const { return chars.get(); }

private:
    std::unique_ptr<char[]> chars;
};
