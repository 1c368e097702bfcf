#include "physics/MotionController.h"

#include "physics/MotionRotation.h"
#include "scene/Entity.h"
#include "scene/Motion.h"

namespace {

constexpr int Idle = -1;
constexpr int Translate = 0;
constexpr int Rotate = 1;
constexpr int TranslateUntilEnd = 2;
constexpr int RotateUntilEnd = 3;

bool IsTranslation(int mode)
{
    return mode == Translate || mode == TranslateUntilEnd;
}

bool IsRotation(int mode)
{
    return mode == Rotate || mode == RotateUntilEnd;
}

// The distance (units or degrees) the record covers since its previous clock step, cut at the
// end time of a timed mode. Takes the record's new speed and ends a timed record at its end.
float Advance(Motion& record)
{
    const bool timed = record.GetMode() == TranslateUntilEnd || record.GetMode() == RotateUntilEnd;
    float reached = record.GetTime();
    if (timed && reached > record.GetEndTime())
        reached = record.GetEndTime();
    const float dt = reached - record.GetPreviousTime();
    const float v = record.GetSpeed();
    const float a = record.GetAcceleration();
    const float distance = v * dt + (a * dt * dt) / 2.0f;
    record.SetSpeed(a * dt + v);
    if (timed && reached >= record.GetEndTime())
        record.SetMode(Idle);
    return distance;
}

void LineOf(const Motion& record, float* centre, float* secondPoint)
{
    for (int i = 0; i < 3; ++i) {
        centre[i] = record.GetCentre(i);
        secondPoint[i] = centre[i] + record.GetAxis(i);
    }
}

// The displacement of a point at `from` by a move or vertical record; zero when it is idle or
// in a mode it does not know.
void Displacement(Motion& record, const float* from, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    const int mode = record.GetMode();
    if (IsTranslation(mode)) {
        const float distance = Advance(record);
        for (int i = 0; i < 3; ++i)
            out[i] = distance * record.GetDirection(i);
    } else if (IsRotation(mode)) {
        float centre[3], secondPoint[3];
        LineOf(record, centre, secondPoint);
        float moved[3] = {from[0], from[1], from[2]};
        RotatePointAboutLine(moved, Advance(record), centre, secondPoint);
        for (int i = 0; i < 3; ++i)
            out[i] = moved[i] - from[i];
    }
}

// The turn record acts only while it rotates; the three axes turn by one matrix.
void Turn(Entity& entity)
{
    Motion& turn = *entity.GetTurnMotion();
    if (!IsRotation(turn.GetMode()))
        return;
    float axes[3][3];
    for (int i = 0; i < 3; ++i) {
        axes[0][i] = entity.GetForward(i);
        axes[1][i] = entity.GetLeft(i);
        axes[2][i] = entity.GetUp(i);
    }
    float centre[3], secondPoint[3];
    LineOf(turn, centre, secondPoint);
    float matrix[16];
    BuildRotationAboutLine(Advance(turn), centre, secondPoint, matrix);
    for (float* axis : axes)
        TransformAboutLine(axis, centre, secondPoint, matrix);
    entity.SetAxes(axes[0], axes[1], axes[2]);
}

}  // namespace

void MotionController::ApplyMotion(Entity* entity)
{
    if (!entity)
        return;
    const float start[3] = {entity->GetPosition(0), entity->GetPosition(1), entity->GetPosition(2)};
    float moved[3], lifted[3];
    Displacement(*entity->GetMoveMotion(), start, moved);
    Displacement(*entity->GetVerticalMotion(), start, lifted);
    // Set also when nothing moved: the body ignores an unchanged position.
    entity->SetPosition(start[0] + moved[0] + lifted[0], start[1] + moved[1] + lifted[1],
                        start[2] + moved[2] + lifted[2]);
    Turn(*entity);
}
