/*
 * Steers the camera body after its target. Each decision adds a fixed offset to the target's
 * position and, unless the body is already near that point, writes the flight into the move record
 * and returns the command that has the controller start it. The offset is in world axes, so it
 * does not swing round when the target turns.
 */
#include "scene/CameraFollowBrain.h"

#include "scene/BrainMath.h"
#include "scene/CameraCalls.h"
#include "scene/ControlIds.h"
#include "scene/Entity.h"

namespace {

constexpr float Offset[3] = {-300.0f, 300.0f, 300.0f};
constexpr float RestHalfSize = 30.0f;
constexpr float FlightSpeed = 0.3f;

}  // namespace

std::int32_t CameraFollowBrain::Decide(Entity* entity)
{
    Entity* target = entity ? entity->GetTarget() : nullptr;
    if (!target)
        return Command::None;
    const float targetPosition[3] = {target->GetPosition(0), target->GetPosition(1), target->GetPosition(2)};
    float aim[3];
    AimFromTarget(target, aim);
    return MoveToward(entity, aim, targetPosition);
}

void CameraFollowBrain::AimFromTarget(Entity* target, float* aim)
{
    for (int i = 0; i < 3; ++i)
        aim[i] = target->GetPosition(i) + Offset[i];
}

std::int32_t CameraFollowBrain::MoveToward(Entity* entity, const float* aim, const float* targetPosition)
{
    // Nothing is written when near, the camera's target included. With aim (-300, 300, 300) and
    // the body at (-280, 310, 300), the differences 20, 10 and 0 are all below 30, so the body
    // rests.
    if (IsNearPoint(entity, aim, nullptr))
        return Command::None;
    Motion& move = *entity->GetMoveMotion();
    move.SetSpeed(FlightSpeed);
    move.SetAcceleration(0.0f);
    // Taken afresh from the present positions at each decision, so the flight bends after a moving
    // target.
    move.SetDirection(aim[0] - entity->GetPosition(0), aim[1] - entity->GetPosition(1),
                      aim[2] - entity->GetPosition(2));
    // Time, end time and mode are the free-move controller's: it restarts the record.
    AimCameraAt(*entity, targetPosition);
    return Command::Kick;
}

bool CameraFollowBrain::IsNearPoint(Entity* entity, const float* point, float* outDirection)
{
    const float position[3] = {entity->GetPosition(0), entity->GetPosition(1), entity->GetPosition(2)};
    if (outDirection) {
        // Filled before the test, so the caller gets the difference whether or not the point is
        // near.
        for (int i = 0; i < 3; ++i)
            outDirection[i] = point[i] - position[i];
    }
    return IsWithinBox(position, point, RestHalfSize);
}
