#include "render/ViewerCamera.h"

// Until the camera body joins the program no viewer carries a camera, and frames are drawn
// without the scene.
#ifdef BRAWLER_HAS_CAMERA_BODY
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
