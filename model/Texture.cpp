/*
 * Fills a texture's pixels and its header fields, each independently of the other.
 */
#include "model/Texture.h"

#include <cstring>
#include <new>

#include "app/exceptions/KeshException.h"
#include "model/LittleEndian.h"

void Texture::SetPixels(const std::uint8_t* bytes, std::size_t n)
{
    pixels.reset();
    pixelBytes = 0;
    // At least one byte is allocated, so setting zero bytes still leaves a non-null pointer beside
    // a count of 0.
    pixels.reset(new (std::nothrow) std::uint8_t[n > 0 ? n : 1]);
    if (!pixels)
        throw MemoryAllocateException();
    if (n > 0)
        std::memcpy(pixels.get(), bytes, n);
    pixelBytes = n;
}

void Texture::CopyFrom(const std::uint8_t* payload)
{
    id = RawTextureRef(ReadU32(payload, 0));
    width = ReadU32(payload, 12);
    height = ReadU32(payload, 16);
}
