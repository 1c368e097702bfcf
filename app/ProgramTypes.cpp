#include "app/ProgramTypes.h"

#include "app/AppTypes.h"

#ifdef BRAWLER_HAS_MODEL
#include "model/ModelTypes.h"
#endif
#ifdef BRAWLER_HAS_SCENE
#include "scene/SceneTypes.h"
#endif
#ifdef BRAWLER_HAS_RENDER
#include "render/RenderTypes.h"
#endif

void RegisterProgramTypes(ObjectTracker& factory)
{
    RegisterAppTypes(factory);
#ifdef BRAWLER_HAS_MODEL
    RegisterModelTypes(factory);
#endif
#ifdef BRAWLER_HAS_SCENE
    RegisterSceneTypes(factory);
#endif
#ifdef BRAWLER_HAS_RENDER
    RegisterRenderTypes(factory);
#endif
}
