/*
 * Hands the factory one creation function for each of three render types, each returning a new
 * object as an untyped pointer.
 */
#include "render/RenderTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "render/GLCamera.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"

void RegisterRenderTypes(ObjectTracker& factory)
{
    RegisterType<TexturedRenderer>(factory, Code::TexturedRenderer, [](const void* args) -> void* {
        // The cast is unchecked: whoever creates this type must pass a RendererArgs, while the
        // other two creators ignore their argument.
        const auto& a = *static_cast<const RendererArgs*>(args);
        return new TexturedRenderer(a.window, a.width, a.height, a.camera);
    });
    RegisterType<SkeletalAnimator>(factory, Code::SkeletalAnimator,
                                   [](const void*) -> void* { return new SkeletalAnimator; });
    RegisterType<GLCamera>(factory, Code::GLCamera, [](const void*) -> void* { return new GLCamera; });
}
