#include "app/ProgramTypes.h"

#include "app/AppTypes.h"

// Subsystems join the program as their folders are built.
#if defined(BRAWLER_HAS_MODEL) && __has_include("model/ModelTypes.h")
#define WITH_MODEL_TYPES
#include "model/ModelTypes.h"
#endif
#if defined(BRAWLER_HAS_SCENE) && __has_include("scene/SceneTypes.h")
#define WITH_SCENE_TYPES
#include "scene/InputTypes.h"
#include "scene/SceneTypes.h"
#endif
#if defined(BRAWLER_HAS_RENDER) && __has_include("render/ModelToolkitTypes.h")
#define WITH_TOOLKIT_TYPES
#include "render/ModelToolkitTypes.h"
#endif
#if defined(BRAWLER_HAS_RENDER) && __has_include("render/RenderTypes.h")
#define WITH_RENDER_TYPES
#include "render/RenderTypes.h"
#endif

void RegisterProgramTypes(ObjectTracker& factory)
{
    RegisterAppTypes(factory);
#ifdef WITH_MODEL_TYPES
    RegisterModelTypes(factory);
#endif
#ifdef WITH_SCENE_TYPES
    RegisterSceneTypes(factory);
    RegisterInputTypes(factory);
#endif
#ifdef WITH_TOOLKIT_TYPES
    RegisterToolkitTypes(factory);
#endif
#ifdef WITH_RENDER_TYPES
    RegisterRenderTypes(factory);
#endif
}
