/*
 * Checks that the rotation matrices read from OpenGL equal those computed in plain code, first
 * alone and then through the camera. Two cameras make the same moves, one per rotation source, and
 * must end with the same forward, up and side vectors. The view put on the matrix stack is then
 * held against ComputedView. Both tests need the GL context that the fixture makes current.
 */
#include <GL/gl.h>

#include <random>

#include "render/Rotation.h"
#include "tests/render/RendererFixture.h"

namespace {

using GlRotation = RendererFixture;

void ExpectSameMatrix(const float* a, const float* b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

TEST_F(GlRotation, TheMatrixStackAndTheComputedFormulaAgree)
{
    struct Case {
        float angle, x, y, z;
    };
    // Beside plain turns, the cases hold a zero axis, a zero angle, axes that are not of unit
    // length and very short ones, where normalising could make the two sources part.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},      {90.0f, 0.0f, 0.0f, 0.0f},     {0.0f, 1.0f, 2.0f, 3.0f},
        {90.0f, 0.0f, 0.0f, 1.0f},     {-90.0f, 0.0f, 0.0f, -3.0f},   {180.0f, 0.0f, 1.0f, 0.0f},
        {37.5f, 1.0f, 0.0f, 0.0f},     {-123.0f, 0.3f, -0.4f, 0.87f}, {359.0f, 5.0f, 7.0f, -2.0f},
        {12.0f, 5e-5f, 0.0f, 0.0f},    {12.0f, 3e-5f, 3e-5f, 0.0f},   {12.0f, 2e-4f, 1e-4f, 0.0f},
        {179.9f, 1e-3f, -2e-3f, 4e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " about " << c.x << " " << c.y << " " << c.z);
        float fromGl[16];
        float computed[16];
        ReadGlRotationMatrix(c.angle, c.x, c.y, c.z, fromGl);
        ComputeRotationMatrix(c.angle, c.x, c.y, c.z, computed);
        ExpectSameMatrix(fromGl, computed, 1e-6f);
    }
    // The matrix stack is left as it was.
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectSameMatrix(modelview, identity, 0.0f);
}

// The same moves and aims give the same camera from either source, and ApplyView on the
// matrix stack is the view the camera's fields describe.
TEST_F(GlRotation, TheCameraTurnsAlikeFromBothSourcesAndAppliesItsView)
{
    // The fixed seed repeats the same moves on each run, so a failing step can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    GLCamera onGl;
    GLCamera computed;
    for (int step = 0; step < 40; ++step) {
        const float at[3] = {coordinate(random), coordinate(random), coordinate(random)};
        const float target[3] = {coordinate(random), coordinate(random), coordinate(random)};
        for (GLCamera* camera : {&onGl, &computed}) {
            ScopedRotationSource source(camera == &onGl ? RotationSource::OpenGL : RotationSource::Computed);
            camera->MoveTo(at[0], at[1], at[2]);
            camera->SetTarget(target[0], target[1], target[2]);
            camera->AimAtTarget();
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(onGl.GetForward(i), computed.GetForward(i), 1e-3f);
            EXPECT_NEAR(onGl.GetUp(i), computed.GetUp(i), 1e-3f);
            EXPECT_NEAR(onGl.GetSide(i), computed.GetSide(i), 1e-3f);
        }

        // ApplyView is measured from an identity matrix, and the pop keeps one step's view out of
        // the next.
        glPushMatrix();
        glLoadIdentity();
        onGl.ApplyView();
        float applied[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, applied);
        glPopMatrix();
        float expected[16];
        ComputedView(onGl, expected);
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(applied[i], expected[i], 1e-5f) << "step " << step << " element " << i;
        // Elements 12 to 14 hold the translation, built from coordinates up to 300, so float
        // rounding is larger here than in the rotation part.
        for (int i = 12; i < 16; ++i)
            EXPECT_NEAR(applied[i], expected[i], 2e-3f) << "step " << step << " element " << i;
        if (HasFailure())
            return;
    }
}

}  // namespace
