#pragma once

#include <cstdint>
#include <memory>

#include "model/OwnedString.h"
#include "model/TextureRef.h"

// An RGBA image of a model, rows as stored in the file.
class Texture {
public:
    static constexpr std::uint32_t RecordLength = 20;

    TextureRef GetId() const { return id; }
    void SetId(TextureRef value) { id = value; }
    const char* GetName() const { return name.Get(); }
    void SetName(const char* text) { name.Set(text); }
    const std::uint8_t* GetPixels() const { return pixels.get(); }
    // Bytes the pixels hold (0 without pixels).
    std::size_t GetPixelBytes() const { return pixelBytes; }
    // Copies n bytes.
    void SetPixels(const std::uint8_t* bytes, std::size_t n);
    std::uint32_t GetWidth() const { return width; }
    void SetWidth(std::uint32_t value) { width = value; }
    std::uint32_t GetHeight() const { return height; }
    void SetHeight(std::uint32_t value) { height = value; }

    // Id, width and height from a texture record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    TextureRef id = 0;
    OwnedString name;
    std::unique_ptr<std::uint8_t[]> pixels;
    std::size_t pixelBytes = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
