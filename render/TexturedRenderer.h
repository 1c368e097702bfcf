#pragma once

#include <cstdint>
#include <vector>

#include "render/OpenGLRenderer.h"

class Face;

// The renderer the program makes: the OpenGL renderer with a table of textures and, per
// texture, the bucket of faces drawn with it in a frame.
class TexturedRenderer : public OpenGLRenderer {
public:
    TexturedRenderer(WindowHandle window, int width, int height, Camera* camera);
    // Frees the texture table with the context current on the calling thread.
    ~TexturedRenderer() override;

    std::int32_t GetTextureCount() const { return textureCount; }

protected:
    // Deletes every texture name and bucket and leaves the table empty.
    void FreeTextureTable();

    std::vector<std::uint32_t> textureNames;
    std::int32_t textureCount = 0;
    std::vector<std::vector<Face*>> faceBuckets;
};
