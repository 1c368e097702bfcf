#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/StageFollowScenario.h"

namespace {

using StageCameraTest = StageFollowScenario;

// Section by section the camera flies from where it rested behind the player to its place
// 300 up, 300 along +z and 300 along -x from the player's new spawn, and rests there: nothing
// of the stage stops its 60 x 60 body on the way.
TEST_F(StageCameraTest, TheFollowCameraReachesItsPlaceBehindEverySectionsPlayer)
{
    const float spots[][3] = {{80, 60, 200},   {1500, 60, 200},   {2300, 60, 200},  {2200, 560, -200},
                              {2500, 610, -200}, {2500, 1110, -275}, {2350, 1360, -400}};
    viewer.LookAt(120, 360, 470, 80, 60, 200);
    for (const auto& spot : spots) {
        SCOPED_TRACE("player at x " + std::to_string(spot[0]) + " y " + std::to_string(spot[1]));
        Actor& player = AddPlayer(spot[0], spot[1], spot[2], Facing::PlusX, 0);
        viewer.SetTarget(&player);
        const float aim[3] = {spot[0] - 300, spot[1] + 300, spot[2] + 300};
        bool rests = false;
        for (int frame = 0; frame < 1000 && !rests; ++frame) {
            ViewerFrame();
            rests = viewer.GetMoveMotion()->GetMode() == -1 && std::fabs(viewer.GetPosition(0) - aim[0]) < 30 &&
                    std::fabs(viewer.GetPosition(1) - aim[1]) < 30 && std::fabs(viewer.GetPosition(2) - aim[2]) < 30;
        }
        EXPECT_TRUE(rests) << "stopped at (" << viewer.GetPosition(0) << ", " << viewer.GetPosition(1) << ", "
                           << viewer.GetPosition(2) << ")";
        player.SetPosition(-9000, 0, -9000);
        player.SetCell(-1);
    }
}

}  // namespace
