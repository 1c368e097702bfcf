#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "app/exceptions/KeshException.h"

// A fixed-length array an element allocates for itself: replaced whole by Alloc, each entry
// starting as the array's empty value. Reads outside the array answer the empty value and
// writes outside it are ignored.
template <class T>
class ElementArray {
public:
    explicit ElementArray(T empty) : empty(empty) {}

    // Frees the old array, then allocates n entries; on failure the array stays missing.
    void Alloc(std::int32_t n)
    {
        entries.reset();
        count = 0;
        const std::int32_t size = n > 0 ? n : 0;
        entries.reset(new (std::nothrow) T[size > 0 ? size : 1]);
        if (!entries)
            throw MemoryAllocateException();
        for (std::int32_t i = 0; i < size; ++i)
            entries[i] = empty;
        count = size;
        firstFree = 0;
    }

    std::int32_t Count() const { return count; }
    bool IsMissing() const { return !entries; }

    T Get(std::int32_t i) const { return InRange(i) ? entries[i] : empty; }

    void Set(std::int32_t i, T value)
    {
        if (!InRange(i))
            return;
        entries[i] = value;
        if (value == empty && i < firstFree)
            firstFree = i;
    }

    // Stores the value in the first empty entry; false when none is empty.
    bool PutInFirstEmpty(T value)
    {
        for (std::int32_t i = firstFree; i < count; ++i) {
            if (entries[i] == empty) {
                entries[i] = value;
                firstFree = i + 1;
                return true;
            }
        }
        firstFree = count;
        return false;
    }

private:
    bool InRange(std::int32_t i) const { return entries && i >= 0 && i < count; }

    T empty;
    std::unique_ptr<T[]> entries;
    std::int32_t count = 0;
    // No entry below this one is empty, so that filling an array in order stays linear.
    std::int32_t firstFree = 0;
};
