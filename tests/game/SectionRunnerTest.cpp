/*
 * Makes six runners through two facades, checks the values each one reports and destroys them
 * through one of the facades, while a FactoryScope counts the live objects. The count has to go
 * from six back to zero, so a runner that is still live after its Destroy fails the test.
 */
#include <gtest/gtest.h>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/EndingRunner.h"
#include "game/GameTypes.h"
#include "game/MissionTitleRunner.h"
#include "game/OpeningRunner.h"
#include "game/PlayRunner.h"
#include "game/SceneOneRunner.h"
#include "game/SplashRunner.h"
#include "tests/support/FactoryScope.h"

namespace {

// The facades make every runner with the window and size given, and destroy it by its code.
TEST(SectionRunnerTest, FacadesMakeEachRunnerWithItsWindowSizeAndStep)
{
    FactoryScope scope({RegisterGameTypes});
    auto* window = reinterpret_cast<WindowHandle>(0x5678);
    EngineFacade& engine = *EngineFacade::Instance();
    ModelFacade& models = *ModelFacade::Instance();
    struct Made {
        SectionRunner* runner;
        // Labels the entry in failure messages; the checks don't compare it.
        TypeCode code;
        std::int32_t maxStep;
    } made[] = {
        {engine.NewPlayRunner(window, 1024.0f, 768.0f), Code::PlayRunner, 15},
        {models.NewSplashRunner(window, 1024.0f, 768.0f), Code::SplashRunner, 17},
        {models.NewOpeningRunner(window, 1024.0f, 768.0f), Code::OpeningRunner, 17},
        {models.NewSceneOneRunner(window, 1024.0f, 768.0f), Code::SceneOneRunner, 15},
        {models.NewMissionTitleRunner(window, 1024.0f, 768.0f), Code::MissionTitleRunner, 15},
        {models.NewEndingRunner(window, 1024.0f, 768.0f), Code::EndingRunner, 15},
    };
    EXPECT_EQ(scope.LiveCount(), 6u);
    for (const Made& entry : made) {
        SCOPED_TRACE(entry.code);
        ASSERT_NE(entry.runner, nullptr);
        EXPECT_EQ(entry.runner->GetWindow(), window);
        EXPECT_EQ(entry.runner->GetWidth(), 1024.0f);
        EXPECT_EQ(entry.runner->GetHeight(), 768.0f);
        EXPECT_EQ(entry.runner->GetMaxStep(), entry.maxStep);
        EXPECT_FALSE(entry.runner->IsPaused());
        EXPECT_NE(entry.runner->GetFont(), nullptr);
        // Destroy sets the pointer it is given to null, so it gets a copy. The entry's own pointer
        // dangles afterwards, which is why the getters are read first.
        void* object = entry.runner;
        EXPECT_FALSE(engine.IsUnregistered(object));
        models.Destroy(object);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(scope.LiveCount(), 0u);
}

}  // namespace
