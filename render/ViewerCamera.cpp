#include "render/ViewerCamera.h"

// The camera body joins the program with the scene's camera code; until then no viewer
// carries a camera and frames are drawn without the scene.
#if __has_include("scene/CameraBody.h")
#include "scene/CameraBody.h"

Camera* ViewerCamera(CameraBody* viewer)
{
    return viewer ? viewer->GetCamera() : nullptr;
}
#else
Camera* ViewerCamera(CameraBody*)
{
    return nullptr;
}
#endif
