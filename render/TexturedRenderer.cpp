#include "render/TexturedRenderer.h"

#include <GL/gl.h>

TexturedRenderer::TexturedRenderer(WindowHandle window, int width, int height, Camera* camera)
    : OpenGLRenderer(window, width, height, camera)
{
}

TexturedRenderer::~TexturedRenderer()
{
    // Without the context here the names go with the context itself.
    if (!AcquireContext()) {
        textureNames.clear();
        textureCount = 0;
    }
    FreeTextureTable();
}

void TexturedRenderer::FreeTextureTable()
{
    if (!textureNames.empty())
        glDeleteTextures(static_cast<GLsizei>(textureNames.size()), textureNames.data());
    textureNames.clear();
    faceBuckets.clear();
    textureCount = 0;
}
