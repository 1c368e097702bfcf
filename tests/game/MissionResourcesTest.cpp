/*
 * Checks the built model files against the action tables, so that a state never names a pose or
 * shape its model lacks. Character steps are looked up by animation name and key frame, while for
 * doors and scripted scenes the key frame number selects a variant of a polygon switch. Load
 * fetches a file from the build folder and remembers the model, and the fixture's destructor gives
 * all of them back. A missing file is reported as a failure, and the loop moves on to the next
 * model.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "game/ActionTables.h"
#include "model/Animation.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/PolygonSwitch.h"
#include "render/ModelToolkit.h"
#include "tests/support/FactoryScope.h"

namespace {

// The resource set the build writes holds every animation key frame and polygon variant that
// the action tables name.
class MissionResourcesTest : public ::testing::Test {
protected:
    Model* Load(const char* name)
    {
        const std::string path = std::string(BRAWLER_BUILD_DIR) + "/resource/model/" + name;
        if (!std::filesystem::exists(path)) {
            // A non-fatal failure is used because the fatal assertions return without a value and
            // cannot stand in a function that returns a pointer. The caller has to check for null.
            ADD_FAILURE() << "the build wrote no " << path;
            return nullptr;
        }
        Model* model = ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
        loaded.push_back(model);
        return model;
    }
    ~MissionResourcesTest() override
    {
        // The destructor body runs before the members go, so the toolkit and the registered types
        // are still there for the release.
        for (Model* model : loaded)
            toolkit.ReleaseModel(model);
    }

    FactoryScope scope{{RegisterModelTypes}};
    ModelToolkit toolkit;
    std::vector<Model*> loaded;
};

TEST_F(MissionResourcesTest, CharacterModelsHoldEveryKeyFrameTheirStatesPose)
{
    struct Character {
        const char* file;
        const std::vector<StateRow>& states;
    };
    for (const Character& character : {Character{"Corvane.mdl", PlayerStates()}, Character{"Tessick.mdl", EnemyStates()},
                                       Character{"Ulgrim.mdl", MonsterStates()}}) {
        SCOPED_TRACE(character.file);
        Model* model = Load(character.file);
        if (!model)
            continue;
        for (const StateRow& state : character.states) {
            for (const StepRow& step : state.steps) {
                const std::int32_t index = model->FindAnimation(step.animation);
                // Fatal, because a negative index must not reach GetAnimation.
                ASSERT_GE(index, 0) << step.animation;
                Animation* animation = model->GetAnimation(index);
                // Key frames count from 0, so an animation of five frames can serve steps 0 to 4
                // and a step naming 5 fails here.
                ASSERT_LT(step.keyFrame, animation->GetKeyframeCount()) << step.animation;
                EXPECT_NE(animation->GetKeyframe(step.keyFrame), nullptr) << step.animation << " " << step.keyFrame;
            }
        }
    }
}

TEST_F(MissionResourcesTest, VariantModelsHoldEveryVariantTheirStatesShow)
{
    struct Shapes {
        const char* file;
        const std::vector<StateRow>& states;
    };
    for (const Shapes& shapes : {Shapes{"Door1.mdl", DoorStates()}, Shapes{"Door2.mdl", DoorStates()},
                                 Shapes{"Opening.mdl", OpeningStates()}, Shapes{"Scene1.mdl", SceneOneStates()}}) {
        SCOPED_TRACE(shapes.file);
        Model* model = Load(shapes.file);
        if (!model)
            continue;
        // One maximum over all states of the table is enough, since a switch that reaches the
        // highest number also reaches the lower ones.
        std::int32_t highest = 0;
        for (const StateRow& state : shapes.states) {
            for (const StepRow& step : state.steps)
                highest = std::max(highest, step.keyFrame);
        }
        ASSERT_GT(model->GetSwitchCount(), 0);
        for (auto it = model->SwitchesBegin(); it != model->SwitchesEnd(); ++it) {
            // Switches without entries are passed over. For the others the comparison is strict
            // because variants count from 0: a highest key frame of 3 needs at least four entries.
            if ((*it)->GetEntryCount() > 0) {
                EXPECT_GT((*it)->GetEntryCount(), highest) << "a switch with variants shows every key frame";
            }
        }
    }
}

}  // namespace
