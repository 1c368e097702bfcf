/*
 * Tests the order in which MissionBase::RunSections calls the loaders, the preparation of each
 * section and its runner. The mission and the runners here do no work of their own but write into
 * one shared log, so calls to different objects can be compared as a single sequence. Each RunCase
 * says which runner ends the mission, which one is missing and how far the run should get. The
 * expected log is then built from those numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MissionBase.h"
#include "game/SectionRunner.h"

namespace {

using Log = std::vector<std::string>;

// A runner that notes its turn and answers as told.
class NotingRunner : public SectionRunner {
public:
    NotingRunner(Log& log, int number, bool endsMission)
        : SectionRunner(nullptr, 640.0f, 480.0f), log(log), number(number), endsMission(endsMission)
    {
    }
    bool Run(const RunArgs& args) override
    {
        log.push_back("run " + std::to_string(number));
        // Only the addresses are kept, for comparison after the run; the maps behind them may be
        // gone by then and must not be read.
        seenObjects = args.objects;
        seenControllers = args.controllers;
        // Returning true ends the mission after this section.
        return endsMission;
    }

    Log& log;
    int number;
    bool endsMission;
    ObjectMap* seenObjects = nullptr;
    ControllerMap* seenControllers = nullptr;
};

// A mission whose loading and preparation only note their calls; its runners are given.
class NotingMission : public MissionBase {
public:
    void LoadStage(CollisionWorld*) override { log.push_back("stage"); }
    void LoadSounds(SoundInterface*) override { log.push_back("sounds"); }
    void BuildRunners() override
    {
        // The list of runners has to be filled before RunSections is called. Null entries are
        // appended as well, which keeps the later runners at their section numbers.
        log.push_back("runners");
        for (SectionRunner* runner : given)
            AppendRunner(runner);
    }
    void LoadModels(const MissionServices&) override { log.push_back("models"); }
    void PrepareSection(ObjectMap* objects, ControllerMap* controllers, std::int32_t section,
                        const MissionServices&) override
    {
        log.push_back("prepare " + std::to_string(section));
        // Only the first section can count on empty maps, because the same maps are handed on from
        // section to section.
        if (section == 0) {
            EXPECT_TRUE(objects->empty());
            EXPECT_TRUE(controllers->empty());
        }
        preparedObjects.push_back(objects);
        preparedControllers.push_back(controllers);
    }

    Log log;
    std::vector<SectionRunner*> given;
    std::vector<ObjectMap*> preparedObjects;
    std::vector<ControllerMap*> preparedControllers;
};

// One scenario; lastSection is the last section expected to be prepared. With endingRunner 2,
// sections 0, 1 and 2 are prepared and nothing after them.
struct RunCase {
    const char* name;
    int endingRunner;   // -1: none ends the mission
    int missingRunner;  // -1: every runner is there
    int lastSection;
};

class MissionRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(MissionRunTest, EachSectionIsPreparedRightBeforeItsRunner)
{
    const RunCase& c = GetParam();
    NotingMission mission;
    std::vector<std::unique_ptr<NotingRunner>> runners;
    for (int i = 0; i < 14; ++i) {
        if (i == c.missingRunner) {
            mission.given.push_back(nullptr);
            continue;
        }
        runners.push_back(std::make_unique<NotingRunner>(mission.log, i, i == c.endingRunner));
        // The unique_ptr keeps ownership and the mission gets a plain pointer. The mission is
        // declared first, so the log that the runners refer to outlives them.
        mission.given.push_back(runners.back().get());
    }
    mission.RunSections(MissionServices{}, RunArgs{});

    Log expected = {"stage", "sounds", "runners", "models"};
    // With runner 3 missing and runner 5 ending the mission, the log holds "prepare 3" followed
    // directly by "prepare 4", and its last entry is "run 5".
    for (int i = 0; i <= c.lastSection; ++i) {
        expected.push_back("prepare " + std::to_string(i));
        if (i != c.missingRunner)
            expected.push_back("run " + std::to_string(i));
    }
    EXPECT_EQ(mission.log, expected);
    for (const auto& runner : runners) {
        // A runner that never had its turn still holds null and is skipped. The others must have
        // seen the very maps that were given to the first preparation.
        if (runner->seenObjects) {
            EXPECT_EQ(runner->seenObjects, mission.preparedObjects.front()) << "one object map per run";
            EXPECT_EQ(runner->seenControllers, mission.preparedControllers.front());
        }
    }
    EXPECT_EQ(mission.GetRunners().size(), 14u) << "the runners stay in the list";
}

INSTANTIATE_TEST_SUITE_P(Sections, MissionRunTest,
                         ::testing::Values(RunCase{"AllSections", -1, -1, 13}, RunCase{"EndsAtTheThird", 2, -1, 2},
                                           RunCase{"EndsAtTheFirst", 0, -1, 0},
                                           RunCase{"MissingRunnerEndsItsSectionAtOnce", -1, 1, 13},
                                           RunCase{"MissingRunnerBeforeTheEnd", 5, 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
