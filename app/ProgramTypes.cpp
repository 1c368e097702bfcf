/*
 * Fills one factory with the program's types by handing it to each subsystem's registration
 * function in turn. The facade asks for objects by type code, so a code has to be registered here
 * before a getter or New method uses it.
 */
#include "app/ProgramTypes.h"

#include "app/AppTypes.h"
#include "audio/AudioTypes.h"
#include "game/GameTypes.h"
#include "model/ModelTypes.h"
#include "physics/MotionTypes.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkitTypes.h"
#include "render/RenderTypes.h"
#include "scene/CameraBodyTypes.h"
#include "scene/ControlTypes.h"
#include "scene/InputTypes.h"
#include "scene/SceneTypes.h"

void RegisterProgramTypes(ObjectTracker& factory)
{
    RegisterAppTypes(factory);
    RegisterModelTypes(factory);
    RegisterSceneTypes(factory);
    RegisterInputTypes(factory);
    RegisterCameraBodyTypes(factory);
    RegisterControlTypes(factory);
    RegisterToolkitTypes(factory);
    RegisterRenderTypes(factory);
    RegisterMotionTypes(factory);
    RegisterPhysicsTypes(factory);
    RegisterAudioTypes(factory);
    RegisterGameTypes(factory);
}
