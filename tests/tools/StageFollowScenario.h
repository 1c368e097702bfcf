#pragma once

#include "render/GLCamera.h"
#include "render/Rotation.h"
#include "scene/CameraBody.h"
#include "scene/CameraFollowBrain.h"
#include "scene/FreeMoveController.h"
#include "tests/tools/StageScenario.h"

// The stage scenario with the follow camera as the gameplay frame drives it: the camera-follow
// brain through the free-move controller, the motion controller and the collision world, in
// sub-cell 0.
class StageFollowScenario : public StageScenario {
protected:
    StageFollowScenario()
    {
        controller.SetCommandSource(&brain);
        controller.SetCommandDriven(1);
        viewer.SetCell(0);
        viewer.SetArea(0);
    }

    void ViewerFrame()
    {
        viewer.AdvanceClocks(FrameMs);
        controller.Think(&viewer);
        controller.Apply(&viewer);
        motion.ApplyMotion(&viewer);
        world.Resolve(&viewer);
        if (viewer.IsReaimPending()) {
            viewer.SyncFromCamera();
            viewer.SetReaimPending(0);
        }
    }

    ScopedRotationSource computed{RotationSource::Computed};
    GLCamera camera;
    CameraBody viewer{&camera};
    CameraFollowBrain brain;
    FreeMoveController controller;
};
