#pragma once

#include <cstdint>

#include "scene/Entity.h"

class Camera;

// The entity that carries the camera. Its position and axes are read from the camera, and
// placing it moves the camera's eye, so the motion and collision code move the camera like any
// other entity. Its own axes are written only to the body: the view turns when the camera is
// aimed. The entity's target is what the camera follows. The camera is not owned; without one
// the body behaves as a plain entity.
class CameraBody : public Entity {
public:
    explicit CameraBody(Camera* camera);
    ~CameraBody() override = default;

    void SetPosition(float x, float y, float z) override;
    float GetPosition(std::int32_t i) override;
    float GetForward(std::int32_t i) override;
    float GetLeft(std::int32_t i) override;
    float GetUp(std::int32_t i) override;

    Camera* GetCamera() const { return camera; }
    // The followed entity (Entity's) and the camera's target point.
    using Entity::SetTarget;
    void SetTarget(float x, float y, float z);
    // Puts the eye at one point, aims it at the other and gives the body the camera's placement;
    // every running motion stops.
    void LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
    // Aims the camera at its target and gives the body the camera's axes and position.
    void SyncFromCamera();

    // Asks the next gameplay frame to aim the camera anew.
    void SetReaimPending(std::uint8_t value) { reaimPending = value; }
    bool IsReaimPending() const { return reaimPending != 0; }

private:
    void TakeCameraAxes();
    void TakeCameraPosition();

    Camera* camera;
    std::uint8_t reaimPending = 1;
};
