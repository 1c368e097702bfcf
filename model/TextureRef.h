#pragma once

#include <cstdint>

class Texture;

// One word in faces and polygons: the file's texture id until the model's textures are linked,
// then the resolved texture's handle (its address), or still the raw id when no texture had it.
// Raw ids are held zero-extended from their 32 bits.
using TextureRef = std::uintptr_t;

inline TextureRef RawTextureRef(std::uint32_t id)
{
    return static_cast<TextureRef>(id);
}

inline TextureRef TextureHandle(const Texture* texture)
{
    return reinterpret_cast<TextureRef>(texture);
}
