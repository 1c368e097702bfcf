/*
 * Reaches the camera through the viewer, accepting a null viewer.
 */
#include "render/ViewerCamera.h"

#include "scene/CameraBody.h"

Camera* ViewerCamera(CameraBody* viewer)
{
    return viewer ? viewer->GetCamera() : nullptr;
}
