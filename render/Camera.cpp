#include "render/Camera.h"

#include <cmath>

#include "render/CameraGeometry.h"
#include "render/Rotation.h"

namespace {

// OpenGL drops a turn about an axis too short to normalise safely. Such an axis comes from two
// nearly parallel or opposite directions and still points the right way: it is brought to unit
// length. A zero axis with a turn over a quarter (exactly opposite directions) is replaced by
// the fallback, a direction across both.
void KeepTurn(float angleDeg, float* axis, const float* fallback)
{
    if (!IsNegligibleAxis(axis))
        return;
    if (IsZeroVector(axis)) {
        if (angleDeg > 90.0f) {
            for (int i = 0; i < 3; ++i)
                axis[i] = fallback[i];
        }
        return;
    }
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (int i = 0; i < 3; ++i)
        axis[i] /= length;
}

}  // namespace

void Camera::Direction(const float* point, float* out3) const
{
    for (int i = 0; i < 3; ++i)
        out3[i] = point[i] - eye[i];
}

void Camera::SetTarget(float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void Camera::SetProjection(float fovyDeg, float aspectRatio, float nearDistance, float farDistance)
{
    fovy = fovyDeg;
    aspect = aspectRatio;
    nearPlane = nearDistance;
    farPlane = farDistance;
}

void Camera::MoveTo(float x, float y, float z)
{
    const float shift[3] = {x - eye[0], y - eye[1], z - eye[2]};
    eye[0] = x;
    eye[1] = y;
    eye[2] = z;
    for (int i = 0; i < 3; ++i) {
        upPoint[i] += shift[i];
        forwardPoint[i] += shift[i];
        sidePoint[i] += shift[i];
    }
    UpdateViewRotation();
}

void Camera::RotatePoints(float angleDeg, const float* centre, const float* axisPoint)
{
    float matrix[16];
    BuildRotation(angleDeg, centre, axisPoint, matrix);
    Transform(eye, centre, axisPoint, matrix);
    Transform(upPoint, centre, axisPoint, matrix);
    Transform(forwardPoint, centre, axisPoint, matrix);
    Transform(sidePoint, centre, axisPoint, matrix);
    UpdateViewRotation();
}

void Camera::UpdateViewRotation()
{
    const float reference[3] = {0.0f, 0.0f, -1.0f};
    float forward[3];
    Direction(forwardPoint, forward);
    CrossProduct(reference, forward, axis1);
    float angle = 0.0f;
    if (!TryAngleBetween(reference, forward, angle))
        return;
    angle1 = angle;
    // Looking along +z: turning about the vertical keeps the reference up.
    const float vertical[3] = {0.0f, 1.0f, 0.0f};
    KeepTurn(angle1, axis1, vertical);

    float carriedUp[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    RotateAboutAxis(carriedUp, angle1, axis1);
    float up[3];
    Direction(upPoint, up);
    CrossProduct(carriedUp, up, axis2);
    if (!TryAngleBetween(carriedUp, up, angle))
        return;
    angle2 = angle;
    // Both ups lie across the view direction, so the roll is about it: only the cross product's
    // part along it counts, the rest is rounding (large when the ups are nearly opposite).
    const float forwardLengthSquared = forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2];
    if (forwardLengthSquared > 0.0f) {
        const float along = (axis2[0] * forward[0] + axis2[1] * forward[1] + axis2[2] * forward[2]) /
                            forwardLengthSquared;
        for (int i = 0; i < 3; ++i)
            axis2[i] = along * forward[i];
    }
    // Rolled upside down: turn about the view direction.
    KeepTurn(angle2, axis2, forward);
}

void Camera::AimAtTarget()
{
    float forward[3];
    Direction(forwardPoint, forward);
    float toTarget[3];
    Direction(target, toTarget);
    float axis[3];
    CrossProduct(forward, toTarget, axis);
    float angle = 0.0f;
    if (!TryAngleBetween(forward, toTarget, angle))
        return;
    // A target behind the eye: turn about the up direction.
    float up[3];
    Direction(upPoint, up);
    KeepTurn(angle, axis, up);
    const float axisPoint[4] = {eye[0] + axis[0], eye[1] + axis[1], eye[2] + axis[2], 1.0f};
    const float centre[4] = {eye[0], eye[1], eye[2], 1.0f};
    RotatePoints(angle, centre, axisPoint);
    LevelSideAxis();
    UpdateViewRotation();
}

void Camera::LevelSideAxis()
{
    float side[3];
    Direction(sidePoint, side);
    float level[3] = {side[0], 0.0f, side[2]};
    if (upPoint[1] - eye[1] < 0.0f) {
        level[0] = -side[0];
        level[2] = -side[2];
    }
    float axis[3];
    CrossProduct(side, level, axis);
    float angle = 0.0f;
    if (!TryAngleBetween(side, level, angle))
        return;
    const float axisPoint[4] = {eye[0] + axis[0], eye[1] + axis[1], eye[2] + axis[2], 1.0f};
    const float centre[4] = {eye[0], eye[1], eye[2], 1.0f};
    RotatePoints(angle, centre, axisPoint);
}
