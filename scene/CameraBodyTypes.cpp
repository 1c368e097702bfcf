/*
 * Teaches the factory to build a camera body. The creation arguments must be a CameraArgs and are
 * read unchecked, though the camera in them may be null.
 */
#include "scene/CameraBodyTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "scene/CameraBody.h"

void RegisterCameraBodyTypes(ObjectTracker& factory)
{
    RegisterType<CameraBody>(factory, Code::CameraBody, [](const void* args) -> void* {
        return new CameraBody(static_cast<const CameraArgs*>(args)->camera);
    });
}
