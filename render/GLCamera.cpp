/*
 * Carries out the camera's rotations and puts its view on OpenGL's matrix stack. A turn about an
 * axis becomes one about a line from the origin, which builds a matrix and hands it to Transform.
 */
#include "render/GLCamera.h"

#include <GL/gl.h>

#include "render/Rotation.h"

void GLCamera::ApplyView()
{
    // OpenGL applies the last call to a vertex first: the eye shift, then the second turn undone,
    // then the first.
    glRotated(-angle1, axis1[0], axis1[1], axis1[2]);
    glRotated(-angle2, axis2[0], axis2[1], axis2[2]);
    glTranslated(-eye[0], -eye[1], -eye[2]);
}

void GLCamera::Transform(float* point4, const float* centre, const float*, const float* matrix16)
{
    // The offset is copied first because point4 is overwritten below.
    const float local[4] = {point4[0] - centre[0], point4[1] - centre[1], point4[2] - centre[2], point4[3]};
    float turned[4];
    for (int row = 0; row < 4; ++row) {
        // The matrix is column-major: the element at row r, column c is matrix16[4 * c + r].
        turned[row] = matrix16[row] * local[0] + matrix16[4 + row] * local[1] + matrix16[8 + row] * local[2] +
                      matrix16[12 + row] * local[3];
    }
    point4[0] = centre[0] + turned[0];
    point4[1] = centre[1] + turned[1];
    point4[2] = centre[2] + turned[2];
    point4[3] = turned[3];
}

void GLCamera::RotateAboutLine(float* point4, float angleDeg, const float* centre, const float* axisPoint)
{
    float matrix[16];
    BuildRotation(angleDeg, centre, axisPoint, matrix);
    Transform(point4, centre, axisPoint, matrix);
}

void GLCamera::RotateAboutAxis(float* point4, float angleDeg, const float* axis)
{
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float axisPoint[4] = {axis[0], axis[1], axis[2], 1.0f};
    RotateAboutLine(point4, angleDeg, origin, axisPoint);
}

void GLCamera::BuildRotation(float angleDeg, const float* centre, const float* axisPoint, float* matrix16)
{
    BuildRotationMatrix(angleDeg, axisPoint[0] - centre[0], axisPoint[1] - centre[1], axisPoint[2] - centre[2],
                        matrix16);
}
