/*
 * Lets code that holds a plain Entity reach the camera body's own calls, finding out by
 * dynamic_cast whether it is one.
 */
#include "scene/CameraCalls.h"

#include "scene/CameraBody.h"

void RequestCameraReaim(Entity& entity)
{
    if (auto* body = dynamic_cast<CameraBody*>(&entity))
        body->SetReaimPending(1);
}

void AimCameraAt(Entity& entity, const float* point)
{
    if (auto* body = dynamic_cast<CameraBody*>(&entity))
        body->SetTarget(point[0], point[1], point[2]);
}
