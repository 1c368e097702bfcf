#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/render/ShadowComparison.h"
#include "tests/tools/StageViewScene.h"

namespace {

// The gameplay sections with fighters, between them on every level of the stage: the ground
// (4, 5, 6), the ledge and the step (8), the step and the gallery (10, 11), the plateau (12).
class StageShadowTest : public StageViewScene, public testing::WithParamInterface<int> {};

// From each section's start, the follow camera's frames over three seconds of the enemies
// closing in: each with its shadows bounded is the frame with them over the whole window, every
// pixel's colour and stencil.
TEST_P(StageShadowTest, TheFollowCamerasFramesAreTheSameBounded)
{
    const int section = GetParam();
    ASSERT_TRUE(OpenView()) << "no GL window or context";
    PlaceSection(section);
    constexpr int Frames = 3000 / FrameMs, Every = 10;
    int compared = 0, bounded = 0, shadowed = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        StepFrame();
        if (frame % Every != 0)
            continue;
        const ShadowComparison result = CompareShadowBounding(*renderer, Width, Height, [&](bool casting) {
            for (auto& [key, object] : objects)
                object->SetCastsShadow(casting && key != 2);
            renderer->RenderFrame(&viewer, &objects, nullptr);
        });
        ASSERT_TRUE(result.Same()) << "frame " << frame << ": " << result.differentColours << " colours and "
                                   << result.differentStencils << " stencil values differ, first at "
                                   << result.firstDifference;
        ++compared;
        bounded += result.bounded;
        shadowed += result.shadowed > 0;
    }
    std::printf("section %d: %d frames compared, %d bounded, %d with shadows in view\n", section, compared, bounded,
                shadowed);
    EXPECT_GE(shadowed, compared / 2) << "shadows in view";
    EXPECT_GE(bounded, compared * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Sections, StageShadowTest, testing::Values(4, 5, 6, 8, 10, 11, 12),
                         [](const testing::TestParamInfo<int>& info) { return "section" + std::to_string(info.param); });

}  // namespace
