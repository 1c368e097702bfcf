/*
 * Gives tests a small motion engine of static methods that hold no state of their own: all
 * progress lives in the entity's body, timers and motion records. StepSequence walks the current
 * action state through its steps, and ApplyMotion turns the records' elapsed time into a new
 * position and new axes. Neither advances a clock, so the caller must do that between frames.
 */
#pragma once

#include <cmath>

#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/Entity.h"

// Plays action states and integrates motion records the way the game's motion controller
// does, for scenarios that need an entity to move over frames: translations, and turns
// about lines through the origin (all a controller starts).
class StandInMotion {
public:
    static void StepSequence(Entity& entity)
    {
        EntityBody& body = entity.GetBody();
        ActionState* state = body.GetCurrentState();
        if (!state || state->GetStepCount() < 1)
            return;
        std::int32_t index = body.GetStepIndex();
        ActionStep* step = state->GetStep(index);
        if (step != body.GetCurrentStep()) {
            // On the first step there is no current one to remember, so the new step also serves
            // as the previous one and that pointer is not null.
            body.SetPreviousStep(body.GetCurrentStep() ? body.GetCurrentStep() : step);
            body.SetCurrentStep(step);
        }
        if (RunPhases(body, static_cast<float>(step->GetReachMs()), static_cast<float>(step->GetHoldMs()))) {
            ++index;
            // Past the last step the index wraps to 0; a one-shot state also ends its action here,
            // while another kind starts over.
            if (index > state->GetStepCount() - 1) {
                if (state->IsOneShot() == 1)
                    body.SetAction(Action::None);
                index = 0;
            }
            body.SetStepIndex(index);
        }
        // A state that is not one-shot gives up its action on every call, even in mid-step, so the
        // action must be set again each frame to go on.
        if (state->IsOneShot() == 0)
            body.SetAction(Action::None);
    }

    static void ApplyMotion(Entity& entity)
    {
        float p[3] = {entity.GetPosition(0), entity.GetPosition(1), entity.GetPosition(2)};
        float moved[3] = {p[0], p[1], p[2]};
        // Modes 0 and 2 translate, and 1 and 3 turn; 2 and 3 also stop at an end time. Both
        // records add to one sum, so a jump and a walk combine into a single SetPosition.
        for (Motion* record : {entity.GetMoveMotion(), entity.GetVerticalMotion()}) {
            const int mode = record->GetMode();
            if (mode != 0 && mode != 2)
                continue;
            const float s = Advance(*record);
            for (int i = 0; i < 3; ++i)
                moved[i] += s * record->GetDirection(i);
        }
        entity.SetPosition(moved[0], moved[1], moved[2]);

        Motion& turn = *entity.GetTurnMotion();
        if (turn.GetMode() != 1 && turn.GetMode() != 3)
            return;
        const float axis[3] = {turn.GetAxis(0), turn.GetAxis(1), turn.GetAxis(2)};
        const float degrees = Advance(turn);
        float f[3], l[3], u[3];
        for (int i = 0; i < 3; ++i) {
            f[i] = entity.GetForward(i);
            l[i] = entity.GetLeft(i);
            u[i] = entity.GetUp(i);
        }
        // All three axes turn by the same angle about the same line, which keeps them at right
        // angles to each other.
        Rotate(f, axis, degrees);
        Rotate(l, axis, degrees);
        Rotate(u, axis, degrees);
        entity.SetAxes(f, l, u);
    }

private:
    // Returns the distance or angle covered since the previous time, and stores the new speed.
    // With speed 1, acceleration -0.005 and 15 time units, it returns 15 - 0.5625 = 14.4375 and
    // leaves a speed of 0.925.
    static float Advance(Motion& record)
    {
        const bool timed = record.GetMode() == 2 || record.GetMode() == 3;
        float end = record.GetTime();
        // A timed record must not overshoot: with previous time 90, time 105 and end time 100,
        // only 10 units count, and the record is then stopped with mode -1.
        if (timed && end > record.GetEndTime())
            end = record.GetEndTime();
        const float dt = end - record.GetPreviousTime();
        // Both are read before SetSpeed, since the distance below needs the speed at the start of
        // the interval.
        const float v = record.GetSpeed(), a = record.GetAcceleration();
        record.SetSpeed(a * dt + v);
        if (timed && end >= record.GetEndTime())
            record.SetMode(-1);
        return v * dt + (a * dt * dt) / 2.0f;
    }

    // Counter-clockwise about the axis (right-handed), as the rendering library's rotation.
    static void Rotate(float* v, const float* axis, float degrees)
    {
        // The axis need not have unit length but must not be zero, because its length is the
        // divisor below.
        const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        const float k[3] = {axis[0] / length, axis[1] / length, axis[2] / length};
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        const float dot = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
        // Worked out before the loop overwrites v. About +y, 90 degrees takes +z to +x.
        const float cross[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
        for (int i = 0; i < 3; ++i)
            v[i] = v[i] * c + cross[i] * s + k[i] * dot * (1.0f - c);
    }

    // Runs one step as a reach phase followed by a hold phase, and returns true on the call that
    // finishes the step. With reach 50 and hold 0, the first call starts the reach timer and the
    // first call at 50 or more elapsed returns true. If both are zero, no timer starts and it
    // keeps returning false.
    static bool RunPhases(EntityBody& body, float reach, float hold)
    {
        ProgressTimer& r = *body.GetReachTimer();
        Countdown& h = *body.GetHoldTimer();
        // A timer still running from an earlier step is stopped if this step lacks that phase; a
        // leftover hold would otherwise keep the reach from starting.
        if (reach == 0.0f && r.IsRunning())
            r.SetRunning(0);
        if (hold == 0.0f && h.IsRunning())
            h.SetRunning(0);
        bool done = false;
        if (!h.IsRunning() && reach > 0.0f && !r.IsRunning()) {
            r.Start(reach);
        } else if (!h.IsRunning() && reach > 0.0f && r.IsRunning() && r.GetElapsed() >= r.GetDuration()) {
            r.SetRunning(0);
            done = hold <= 0.0f;
        }
        // Reached in the same call that ends the reach, so the hold starts without losing a frame;
        // done is still false here.
        if (!r.IsRunning() && hold > 0.0f && !h.IsRunning()) {
            h.Start(hold);
            return done;
        }
        if (!r.IsRunning() && hold > 0.0f && h.IsRunning() && h.GetElapsed() >= h.GetDuration()) {
            h.SetRunning(0);
            done = true;
        }
        return done;
    }
};
