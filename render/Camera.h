#pragma once

// The viewer: an eye point and three reference points one unit from it along the view, up and
// side (the viewer's left) directions. Every turn rotates the four points about a line; after
// each change two axis-angle rotations are derived that carry the reference frame (looking
// along -z, up +y) onto the camera's, and ApplyView applies their inverse and the eye shift.
// The base class leaves its rotation primitives empty.
class Camera {
public:
    Camera() = default;

    // Multiplies the current matrix by the view transform.
    virtual void ApplyView() {}
    // point := centre + matrix * (point - centre); axisPoint is not used.
    virtual void Transform(float* point4, const float* centre, const float* axisPoint, const float* matrix16)
    {
        (void)point4, (void)centre, (void)axisPoint, (void)matrix16;
    }
    // Rotates the point by angleDeg about the line from centre through axisPoint.
    virtual void RotateAboutLine(float* point4, float angleDeg, const float* centre, const float* axisPoint)
    {
        (void)point4, (void)angleDeg, (void)centre, (void)axisPoint;
    }
    // Rotates the point by angleDeg about the line from the origin along axis.
    virtual void RotateAboutAxis(float* point4, float angleDeg, const float* axis)
    {
        (void)point4, (void)angleDeg, (void)axis;
    }
    // The rotation by angleDeg about the direction axisPoint - centre.
    virtual void BuildRotation(float angleDeg, const float* centre, const float* axisPoint, float* matrix16)
    {
        (void)angleDeg, (void)centre, (void)axisPoint, (void)matrix16;
    }
    virtual ~Camera() = default;

    // Component i (0..2; 0 outside) of the eye and of the derived directions.
    float GetPosition(int i) const { return Component(eye, i); }
    float GetForward(int i) const { return Component(forwardPoint, i) - Component(eye, i); }
    float GetSide(int i) const { return Component(sidePoint, i) - Component(eye, i); }
    float GetUp(int i) const { return Component(upPoint, i) - Component(eye, i); }
    float GetTarget(int i) const { return Component(target, i); }

    void SetTarget(float x, float y, float z);
    // Stored by the renderer when it sets its perspective.
    void SetProjection(float fovyDeg, float aspectRatio, float nearDistance, float farDistance);
    float GetFovy() const { return fovy; }
    float GetAspect() const { return aspect; }
    float GetNear() const { return nearPlane; }
    float GetFar() const { return farPlane; }

    // Moves the eye and the reference points together; the orientation stays.
    void MoveTo(float x, float y, float z);
    // Turns the view toward the target, then removes the roll.
    void AimAtTarget();
    // Turns the side direction into the horizontal plane.
    void LevelSideAxis();
    // Recomputes the two view rotations from the reference points.
    void UpdateViewRotation();
    // Turns the eye and the reference points about the line from centre through axisPoint.
    void RotatePoints(float angleDeg, const float* centre, const float* axisPoint);

    const float* GetViewAxis1() const { return axis1; }
    const float* GetViewAxis2() const { return axis2; }
    float GetViewAngle1() const { return angle1; }
    float GetViewAngle2() const { return angle2; }

protected:
    static float Component(const float* v, int i) { return i >= 0 && i < 3 ? v[i] : 0.0f; }

    float eye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float fovy = 0.0f;
    float aspect = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    float upPoint[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    float forwardPoint[4] = {0.0f, 0.0f, -1.0f, 1.0f};
    float sidePoint[4] = {-1.0f, 0.0f, 0.0f, 1.0f};
    float axis1[3] = {0.0f, 0.0f, 0.0f};
    float axis2[3] = {0.0f, 0.0f, 0.0f};
    float angle1 = 0.0f;
    float angle2 = 0.0f;

private:
    void Direction(const float* point, float* out3) const;
};
