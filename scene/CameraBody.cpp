/*
 * Keeps an entity's body and its camera in step, with the camera as the authority whenever there
 * is one. Moves go from SetPosition to both, while aiming happens in the camera and is copied back
 * to the body by LookAt and SyncFromCamera.
 */
#include "scene/CameraBody.h"

#include "render/Camera.h"

CameraBody::CameraBody(Camera* carried) : camera(carried)
{
    if (!camera)
        return;
    TakeCameraAxes();
    const float eye[3] = {camera->GetPosition(0), camera->GetPosition(1), camera->GetPosition(2)};
    body.SetSizeAndPosition(eye, 60.0f, 60.0f);
}

void CameraBody::SetPosition(float x, float y, float z)
{
    body.SetPosition(x, y, z);
    if (camera)
        camera->MoveTo(x, y, z);
}

float CameraBody::GetPosition(std::int32_t i)
{
    return camera ? camera->GetPosition(i) : Entity::GetPosition(i);
}

float CameraBody::GetForward(std::int32_t i)
{
    return camera ? camera->GetForward(i) : Entity::GetForward(i);
}

float CameraBody::GetLeft(std::int32_t i)
{
    return camera ? camera->GetSide(i) : Entity::GetLeft(i);
}

float CameraBody::GetUp(std::int32_t i)
{
    return camera ? camera->GetUp(i) : Entity::GetUp(i);
}

void CameraBody::SetTarget(float x, float y, float z)
{
    // The body's axes are not refreshed here; that waits for the next SyncFromCamera or LookAt.
    if (camera)
        camera->SetTarget(x, y, z);
}

void CameraBody::LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ)
{
    if (camera) {
        camera->MoveTo(eyeX, eyeY, eyeZ);
        camera->SetTarget(targetX, targetY, targetZ);
        // Aiming needs the new eye and target in place, and the copies below need the aimed axes,
        // so this order must stay.
        camera->AimAtTarget();
        TakeCameraAxes();
        TakeCameraPosition();
    }
    // Done even without a camera; a motion still running would carry the body away from where it
    // was put.
    move.Stop();
    vertical.Stop();
    turn.Stop();
}

void CameraBody::SyncFromCamera()
{
    if (!camera)
        return;
    camera->AimAtTarget();
    TakeCameraAxes();
    TakeCameraPosition();
}

// Requires a camera: the callers test for null first.
void CameraBody::TakeCameraAxes()
{
    float forward[3], side[3], up[3];
    for (int i = 0; i < 3; ++i) {
        forward[i] = camera->GetForward(i);
        side[i] = camera->GetSide(i);
        up[i] = camera->GetUp(i);
    }
    body.SetAxes(forward, side, up);
}

void CameraBody::TakeCameraPosition()
{
    // Goes straight to the body, as this class's SetPosition would send the same point back to the
    // camera.
    body.SetPosition(camera->GetPosition(0), camera->GetPosition(1), camera->GetPosition(2));
}
