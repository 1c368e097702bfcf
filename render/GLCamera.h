#pragma once

#include "render/Camera.h"

// The camera on OpenGL's matrix stack: its rotations come from the current context (or from
// the computed source of render/Rotation.h where there is none).
class GLCamera : public Camera {
public:
    GLCamera() = default;
    ~GLCamera() override = default;

    void ApplyView() override;
    void Transform(float* point4, const float* centre, const float* axisPoint, const float* matrix16) override;
    void RotateAboutLine(float* point4, float angleDeg, const float* centre, const float* axisPoint) override;
    void RotateAboutAxis(float* point4, float angleDeg, const float* axis) override;
    void BuildRotation(float angleDeg, const float* centre, const float* axisPoint, float* matrix16) override;
};
