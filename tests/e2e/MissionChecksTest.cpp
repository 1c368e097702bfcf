/*
 * Feeds hand-made runs to the fight and sound checks and tests that a planted gap is reported and
 * a covered blow is not. Fight turns a list of exchanges into the frames of a log, and a gap is
 * planted by setting an exchange's damage to 0. The checks also judge rules that such a
 * one-section run cannot meet, so the tests look for particular problem texts, not for an empty
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/MissionChecks.h"

namespace {

// The player's key has to be the one FrameRecord::Player() looks up, or that lookup would not find
// the player in these frames.
constexpr ObjectKey PlayerKey = 3, EnemyKey = 4;

FrameRecord::Figure Fighter(ObjectKey key, EntityKind kind, float x, int hitPoints, ActionId action)
{
    FrameRecord::Figure figure;
    figure.key = key;
    figure.kind = kind;
    figure.position = {x, 60.0f, 0.0f};
    figure.hitPoints = hitPoints;
    figure.lives = 3;
    figure.action = action;
    return figure;
}

// A fight in section 4: for each exchange the attacker strikes for a few frames, then the
// victim's hit points fall by `damage` (0: the blow lands but takes nothing).
struct Exchange {
    bool byPlayer;
    ActionId blow;
    int damage;
};

// Starts with a frame of rest, then adds seven frames for each exchange: five of the strike, one
// with the hit, one of rest. The strike thus comes before the fall in hit points, so the blow can
// be told from the frames just before it. EveryBlow gives 1 + 8 * 7 = 57 frames and leaves the
// player 128 - 28 = 100 hit points.
MissionLog Fight(const std::vector<Exchange>& exchanges)
{
    MissionLog log;
    int playerHp = 128, enemyHp = 1000, frame = 0;
    const auto add = [&](ActionId playerAction, ActionId enemyAction) {
        FrameRecord record;
        record.section = 4;
        record.frame = ++frame;
        record.figures = {Fighter(PlayerKey, Kind::Player, 0.0f, playerHp, playerAction),
                          Fighter(EnemyKey, Kind::Enemy, 50.0f, enemyHp, enemyAction)};
        log.Add(record);
    };
    add(Action::None, Action::None);
    for (const Exchange& e : exchanges) {
        for (int i = 0; i < 5; ++i)
            add(e.byPlayer ? e.blow : Action::None, e.byPlayer ? Action::None : e.blow);
        (e.byPlayer ? enemyHp : playerHp) -= e.damage;
        // The victim shows the hit action even when the damage is 0, so only the hit points tell
        // such a blow from one that counts.
        add(e.byPlayer ? Action::None : Action::FirstHit, e.byPlayer ? Action::FirstHit : Action::None);
        add(Action::None, Action::None);
    }
    return log;
}

// Compares whole texts, so the wording in the tests has to match the checks' messages to the
// letter.
bool Says(const MissionChecks::Problems& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p == text; });
}

// Each pair of attacker and blow stands here once, so zeroing a pair silences one exchange. The
// two hands must stay first, as a test below reaches them by index.
const std::vector<Exchange> EveryBlow = {
    {true, Action::LeftHand, 4},   {true, Action::RightHand, 4},   {true, Action::Kick, 8},
    {true, Action::JumpKick, 16},  {true, Action::UniqueSkill, 8}, {false, Action::LeftHand, 4},
    {false, Action::Kick, 8},      {false, Action::JumpKick, 16},
};

TEST(MissionChecksBlows, EveryBlowBothWaysIsToldByTheAttackersActionAndTheVictimsHitPoints)
{
    const MissionChecks::Problems all = MissionChecks::TheFightIsReal(Fight(EveryBlow), 5);
    for (const std::string& problem : all)
        EXPECT_EQ(problem.find("took"), std::string::npos) << problem;
    EXPECT_FALSE(std::any_of(all.begin(), all.end(), [](auto& p) { return p.find("hurt the player") != p.npos; }));

    // One blow that does no damage, the others as before: that blow alone is missing.
    const struct {
        bool byPlayer;
        ActionId blow;
        const char* problem;
    } cases[] = {
        {true, Action::Kick, "no kick of the player's took an enemy's hit points"},
        {true, Action::JumpKick, "no jump kick of the player's took an enemy's hit points"},
        {true, Action::UniqueSkill, "no unique skill of the player's took an enemy's hit points"},
        {false, Action::LeftHand, "no enemy's hand beat hurt the player"},
        {false, Action::Kick, "no enemy's kick hurt the player"},
        {false, Action::JumpKick, "no enemy's jump kick hurt the player"},
    };
    // The player's hand beat is not among the cases, since the other hand would still count for
    // it.
    for (const auto& c : cases) {
        std::vector<Exchange> fight = EveryBlow;
        for (Exchange& e : fight) {
            if (e.byPlayer == c.byPlayer && e.blow == c.blow)
                e.damage = 0;
        }
        const MissionChecks::Problems problems = MissionChecks::TheFightIsReal(Fight(fight), 5);
        EXPECT_TRUE(Says(problems, c.problem)) << c.problem;
        const auto blowProblems = std::count_if(problems.begin(), problems.end(), [](const std::string& p) {
            return p.find("took an enemy's") != p.npos || p.find("hurt the player") != p.npos;
        });
        EXPECT_EQ(blowProblems, 1) << c.problem;
    }
}

TEST(MissionChecksBlows, BothHandsCountAsTheHandBeat)
{
    std::vector<Exchange> fight = EveryBlow;
    fight[0].damage = 0;  // the left hand takes nothing; the right one still does
    EXPECT_FALSE(Says(MissionChecks::TheFightIsReal(Fight(fight), 5),
                      "no hand beat of the player's took an enemy's hit points"));
    fight[1].damage = 0;
    EXPECT_TRUE(Says(MissionChecks::TheFightIsReal(Fight(fight), 5),
                     "no hand beat of the player's took an enemy's hit points"));
}

// An effect is heard only where the device started a voice for it.
TEST(MissionChecksSound, FightCuesThatNeverSoundedLeaveTheFightSilent)
{
    const MissionLog log = Fight(EveryBlow);
    using Call = RecordingSound::Call;
    // The same calls are judged twice and differ only in the flag, so the flag alone must decide
    // the outcome.
    for (const bool sounded : {true, false}) {
        const std::vector<RecordingSound::Entry> calls = {{Call::PlayCue, 0, 3, sounded},
                                                          {Call::PlayCue, 3, 7, sounded}};
        const MissionChecks::Problems problems = MissionChecks::MusicAndEffectsPlay(log, calls);
        EXPECT_EQ(Says(problems, "section 4 fought without the sound of blows and hits"), !sounded);
    }
}

}  // namespace
