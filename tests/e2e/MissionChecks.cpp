/*
 * Judges a finished run from its log of drawn frames and its list of sound calls, with no access
 * to the game itself. Each public function walks the frames of the sections it cares about,
 * compares neighbouring frames or positions with fixed expectations, and returns the problems it
 * found as text, an empty list meaning that its part of the run passed. Several also print what
 * they measured, so a passing run leaves figures to compare. The functions keep no state between
 * them and can run in any order; they share just the helpers and constants of the unnamed
 * namespace.
 */
#include "tests/e2e/MissionChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace MissionChecks {

namespace {

using Vec = std::array<float, 3>;
using Frames = std::vector<const FrameRecord*>;

// Sections 0 to 3 are the splash, the opening, scene one and the title. The loops over gameplay
// run from FirstPlay to LastPlay inclusive, and Clears needs an entry for each of those numbers
// because it is read with at(), which throws on a missing key.
constexpr int FirstPlay = 4, LastPlay = 12, Ending = 13;
constexpr ObjectKey MonsterKey = 9;
constexpr int StepMs = 15;  // the stepped clock's frame
// Where the ending places the monster.
const std::array<float, 3> MonsterSpawn = {3450.0f, 1366.0f, -500.0f};
constexpr float Pi = 3.14159265358979f;

Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

float Length(const Vec& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The angle between two directions, from 0 to 180 degrees. A vector of no length has no direction
// and gives 180, so callers that ask for a small angle fail on it instead of dividing by zero.
float Degrees(const Vec& a, const Vec& b)
{
    const float la = Length(a), lb = Length(b);
    if (la == 0.0f || lb == 0.0f)
        return 180.0f;
    const float c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos gives NaN;
    // the clamp keeps it in range.
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / Pi;
}

std::string Text(const Vec& v)
{
    std::ostringstream out;
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return out.str();
}

// The part of v at right angles to the unit axis.
Vec AcrossAxis(const Vec& v, const Vec& axis)
{
    // The dot product is the length along the axis only because the axis is unit. With v (0, 1, 0)
    // and the orbit's axis it is 0.894, which leaves about (0, 0.2, 0.4).
    const float along = v[0] * axis[0] + v[1] * axis[1] + v[2] * axis[2];
    return {v[0] - along * axis[0], v[1] - along * axis[1], v[2] - along * axis[2]};
}

// The axis the ending's orbit turns the eye about, (0, 1, -0.5) made unit.
const Vec OrbitAxis = {0.0f, 0.894427f, -0.447214f};

bool IsAttack(ActionId action)
{
    return action == Action::LeftHand || action == Action::RightHand || action == Action::Kick ||
           action == Action::JumpKick || action == Action::UniqueSkill;
}

// The hands count as one blow, the hand beat.
ActionId BlowOf(ActionId action)
{
    // Callers that look up a blow found this way must use LeftHand for both hands; counts kept by
    // the raw action still hold the two apart.
    return action == Action::RightHand ? Action::LeftHand : action;
}

const char* BlowName(ActionId blow)
{
    switch (blow) {
    case Action::LeftHand: return "hand beat";
    case Action::Kick: return "kick";
    case Action::JumpKick: return "jump kick";
    case Action::UniqueSkill: return "unique skill";
    default: return "blow";
    }
}

// The window includes the frame of the loss itself, so it looks at most 39 frames further back. At
// 15 ms a frame that is about 600 ms.
constexpr std::size_t BlowFrames = 40;
constexpr float BlowReach = 200.0f;

// The blow that took the victim's hit points in frames[at]: the latest attack, within the
// window of frames before, by a figure `attacks` accepts within reach of the victim (the
// nearest, where several strike at once). Action::None when no blow was under way.
ActionId BlowThatHurt(const Frames& frames, std::size_t at, ObjectKey victim,
                      const std::function<bool(const FrameRecord::Figure&)>& attacks, EntityKind* attackerKind)
{
    // Going backwards makes the first match the latest attack. The test back <= at comes first
    // because both are unsigned and at - back would wrap below zero; it also stops the search at
    // the start of the list given.
    for (std::size_t back = 0; back <= at && back < BlowFrames; ++back) {
        const FrameRecord& earlier = *frames[at - back];
        const FrameRecord::Figure* target = earlier.Find(victim);
        if (!target)
            continue;
        const FrameRecord::Figure* nearest = nullptr;
        // Starting from the reach makes one comparison serve both as the limit and as the search
        // for the nearest: a striker exactly 200 away is already out.
        float nearestDistance = BlowReach;
        for (const FrameRecord::Figure& striker : earlier.figures) {
            const float distance = Length(Sub(striker.position, target->position));
            // Distance is measured in the same earlier frame for both figures, so a victim thrown
            // back by the blow is still judged from where it stood then.
            if (striker.key != victim && !striker.dead && IsAttack(striker.action) && attacks(striker) &&
                distance < nearestDistance) {
                nearest = &striker;
                nearestDistance = distance;
            }
        }
        if (nearest) {
            // Written only when a blow is found, so the caller's own starting value stands
            // otherwise. Callers that don't need the kind pass null.
            if (attackerKind)
                *attackerKind = nearest->kind;
            return BlowOf(nearest->action);
        }
    }
    return Action::None;
}

bool HasText(const FrameRecord& frame, const std::string& text)
{
    // The whole text must match, not a part of it.
    return std::find(frame.texts.begin(), frame.texts.end(), text) != frame.texts.end();
}

// The actions one object was drawn in, in order, each with the number of times it started.
struct Shot {
    ActionId action;
    int starts;
    const FrameRecord* first;
    const FrameRecord* last;
};

// Neighbouring frames in one action merge into one Shot; an action that comes back after another
// gets an entry of its own. Within a Shot a new start is seen by the step falling: steps 0, 1, 2,
// 0, 1 make two starts. The result points into the frames given and is good only as long as they
// are.
std::vector<Shot> ShotsOf(const Frames& frames, ObjectKey key)
{
    std::vector<Shot> shots;
    int lastStep = 0;
    bool restarting = false;
    for (const FrameRecord* frame : frames) {
        const FrameRecord::Figure* figure = frame->Find(key);
        // Frames in which the object is not drawn are passed over and neither end a shot nor
        // restart it.
        if (!figure)
            continue;
        // A shot that has run out shows as no action until it is set again.
        if (figure->action == Action::None) {
            restarting = true;
            continue;
        }
        // A change of action is a first start whatever the step, so lastStep, which still belongs
        // to the previous action, is not looked at here.
        if (shots.empty() || shots.back().action != figure->action) {
            shots.push_back({figure->action, 1, frame, frame});
        } else {
            if (restarting || figure->step < lastStep)
                ++shots.back().starts;
            shots.back().last = frame;
        }
        // The gap has been accounted for by this frame; left set, it would count every later frame
        // of the shot as another start.
        restarting = false;
        lastStep = figure->step;
    }
    return shots;
}

// The clear conditions of the nine gameplay sections: kind 0 past x in an area, 1 an area
// reached, 2 a door finished.
struct Clear {
    int kind, area;
    float x;
};
// Keyed by section. Kind 0 alone reads x, and kind 2 reads neither area nor x, so those stand at
// 0. Section 8, for one, clears past x 2680 in area 2, and section 10 on reaching area 3.
const std::map<int, Clear> Clears = {{4, {0, 0, 1500}}, {5, {0, 0, 2000}}, {6, {1, 1, 0}},
                                     {7, {2, 0, 0}},    {8, {0, 2, 2680}}, {9, {2, 0, 0}},
                                     {10, {1, 3, 0}},   {11, {1, 4, 0}},   {12, {0, 4, 2800}}};

bool ClearHolds(const Clear& clear, const FrameRecord& frame)
{
    const FrameRecord::Figure* player = frame.Player();
    if (!player)
        return false;
    switch (clear.kind) {
    // A player already in a higher area counts as past the line whatever its x. In the same area
    // the line itself is not enough: for section 4, x 1500 fails and 1501 holds.
    case 0: return player->area > clear.area || (player->area == clear.area && player->position[0] > clear.x);
    case 1: return player->area >= clear.area;
    default:
        for (const FrameRecord::Figure& figure : frame.figures) {
            // A door with no action running counts as finished; with no door drawn the condition
            // does not hold.
            if (figure.kind == Kind::Door && figure.action == Action::None)
                return true;
        }
        return false;
    }
}

}  // namespace

// Checks that the sections come once each in order, that a gameplay section's last frame shows no
// standing enemy and meets its clear condition, and that the splash shows its two pages in turn.
Problems SectionsEndByTheirRules(const MissionLog& log)
{
    Problems problems;
    std::vector<int> order;
    for (const FrameRecord& frame : log.Frames()) {
        // Runs of equal section numbers shrink to one entry, so a section that is left and entered
        // again appears twice and fails the comparison below.
        if (order.empty() || order.back() != frame.section)
            order.push_back(frame.section);
    }
    if (order != std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        problems.push_back("the sections were not drawn once each in order");
    for (int s = FirstPlay; s <= LastPlay; ++s) {
        const Frames frames = log.Section(s);
        // A section with no frames has already failed the order above; skipping it keeps back()
        // from being called on an empty list.
        if (frames.empty())
            continue;
        const FrameRecord& last = *frames.back();
        for (const FrameRecord::Figure& figure : last.figures) {
            if (figure.kind == Kind::Enemy && !figure.dead)
                problems.push_back("section " + std::to_string(s) + " ended with enemy " + std::to_string(figure.key) +
                                   " standing");
        }
        if (!ClearHolds(Clears.at(s), last))
            problems.push_back("section " + std::to_string(s) + " ended without its clear condition");
    }
    // The splash's two pages by their texts, the first before the second, and nothing else.
    const std::vector<std::vector<std::string>> pages = {
        {"Brawler Presents"}, {"The Last Brawl", "Press Enter to begin the first fight!"}};
    // The index only moves forward. Once the second page has shown, the first page's text finds no
    // match ahead, the index runs to 2 and the order is reported as broken.
    std::size_t page = 0;
    bool seen[2] = {false, false};
    for (const FrameRecord* frame : log.Section(0)) {
        // Frames without text, such as those between pages, are allowed anywhere.
        if (frame->texts.empty())
            continue;
        while (page < pages.size() && frame->texts != pages[page])
            ++page;
        if (page == pages.size()) {
            std::string shown;
            for (const std::string& text : frame->texts)
                shown += " \"" + text + "\"";
            problems.push_back("the splash showed" + shown + " out of its pages' order");
            // One report is enough: the index stays past the end, so each later frame with text
            // would repeat it.
            break;
        }
        seen[page] = true;
    }
    if (!seen[0] || !seen[1])
        problems.push_back("the splash did not show both its pages");
    return problems;
}

// Two measures for each gameplay section: how often the player falls inside the window, over all
// measured frames, and how well the camera points at it, over the frames after the camera has
// reached its resting place.
Problems CameraKeepsThePlayerInView(const MissionLog& log)
{
    // Where the follow camera rests relative to the player, in x, y and z.
    constexpr Vec Offset = {-300.0f, 300.0f, 300.0f};
    Problems problems;
    for (int s = FirstPlay; s <= LastPlay; ++s) {
        int measured = 0, inside = 0, settledFrames = 0, aimed = 0;
        float worst = 0.0f;
        bool settled = false, wasDead = false;
        for (const FrameRecord* frame : log.Section(s)) {
            const FrameRecord::Figure* player = frame->Player();
            if (!frame->scene || !player || !frame->playerProjected)
                continue;
            ++measured;
            inside += frame->playerInWindow ? 1 : 0;
            // A respawn puts the player back at the section's start: the camera flies after it.
            settled = settled && !(wasDead && !player->dead);
            // Must follow the respawn test above, which compares this frame with the one before.
            wasDead = player->dead;
            const Vec rest = {player->position[0] + Offset[0], player->position[1] + Offset[1],
                              player->position[2] + Offset[2]};
            const Vec off = Sub(frame->eye, rest);
            // Once the eye has been within 30 units of its rest on each axis it counts as settled
            // from then on, even if a running player pulls ahead of it; only a respawn clears
            // this.
            settled = settled || (std::fabs(off[0]) < 30 && std::fabs(off[1]) < 30 && std::fabs(off[2]) < 30);
            if (!settled)
                continue;
            ++settledFrames;
            // The angle between where the camera looks and where the player is from the eye, so 0
            // means dead centre.
            const float angle = Degrees(frame->view, Sub(player->position, frame->eye));
            worst = std::max(worst, angle);
            aimed += angle < 30.0f ? 1 : 0;
        }
        std::printf("camera, section %2d: player in the window in %d of %d frames; settled for %d frames, "
                    "aimed within 30 degrees in %d, worst %.1f degrees\n",
                    s, inside, measured, settledFrames, aimed, worst);
        // In whole numbers, at least 95 percent: 190 of 200 frames pass and 189 do not. A section
        // with nothing measured fails too.
        if (measured == 0 || inside * 100 < measured * 95)
            problems.push_back("section " + std::to_string(s) + ": the player was in the window in " +
                               std::to_string(inside) + " of " + std::to_string(measured) + " frames");
        // A section under 200 measured frames, 3 seconds, may end before the camera settles; then
        // both counts are 0 and the aim test passes as well. In a settled section a single frame
        // 30 degrees or more off is enough to fail.
        if (settledFrames == 0 && measured >= 200)
            problems.push_back("section " + std::to_string(s) + ": the follow camera never came to rest");
        else if (aimed != settledFrames)
            problems.push_back("section " + std::to_string(s) + ": the settled camera looked " + std::to_string(worst) +
                               " degrees away from the player");
    }
    return problems;
}

// Compares each frame with the one before it to count three things: attacks begun, blows that took
// hit points, and enemies that went down. The totals over all gameplay sections must then show
// each kind of blow landing, and the section where the bot stands still must cost a life without
// ending the run.
Problems TheFightIsReal(const MissionLog& log, int standStillSection)
{
    Problems problems;
    // Attacks the player began, hit or miss, with the two hands counted apart; the two maps below
    // count the hands as one.
    std::map<ActionId, int> strikes;
    std::map<ActionId, int> landed;    // the player's blows that took an enemy's hit points
    std::map<ActionId, int> suffered;  // the enemies' blows that took the player's
    const auto byThePlayer = [](const FrameRecord::Figure& f) { return f.kind == Kind::Player; };
    // The monster strikes too: a blow of its is no enemy's.
    const auto byAFoe = [](const FrameRecord::Figure& f) { return f.kind == Kind::Enemy || f.kind == Kind::Monster; };
    int hurtSections = 0;
    for (int s = FirstPlay; s <= LastPlay; ++s) {
        const Frames frames = log.Section(s);
        std::map<ActionId, int> sectionStrikes;
        int hurt = 0, downed = 0;
        // Starts afresh in each section, so changes between one section's last frame and the next
        // one's first are not taken for blows.
        const FrameRecord* previous = nullptr;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const FrameRecord& frame = *frames[i];
            const FrameRecord::Figure* player = frame.Player();
            const FrameRecord::Figure* was = previous ? previous->Player() : nullptr;
            if (player && was) {
                // A strike is counted when the action changes to an attack, not for each frame it
                // lasts. A left hand followed directly by a right one makes two.
                if (player->action != was->action && IsAttack(player->action))
                    ++sectionStrikes[player->action];
                if (player->hitPoints < was->hitPoints && !was->dead) {
                    // The blow that kills is left out of the times hurt but is still traced to its
                    // striker below.
                    hurt += player->dead ? 0 : 1;
                    EntityKind kind = Kind::None;
                    const ActionId blow = BlowThatHurt(frames, i, player->key, byAFoe, &kind);
                    // The monster is let into the search so that a loss it caused is put down to
                    // it, not to an enemy who struck earlier, and is then dropped here.
                    if (blow != Action::None && kind == Kind::Enemy)
                        ++suffered[blow];
                }
            }
            for (const FrameRecord::Figure& enemy : frame.figures) {
                const FrameRecord::Figure* before = previous ? previous->Find(enemy.key) : nullptr;
                // An enemy not in the previous frame has nothing to compare with, and one already
                // dead there has been counted, so each death counts once.
                if (enemy.kind != Kind::Enemy || !before || before->dead)
                    continue;
                const ActionId blow = enemy.hitPoints < before->hitPoints
                                          ? BlowThatHurt(frames, i, enemy.key, byThePlayer, nullptr)
                                          : Action::None;
                if (blow != Action::None)
                    ++landed[blow];
                if (!enemy.dead)
                    continue;
                ++downed;
                // Searched again apart from the count above, because an enemy may turn dead in a
                // frame where its hit points do not fall, and blow is None then.
                if (BlowThatHurt(frames, i, enemy.key, byThePlayer, nullptr) == Action::None)
                    problems.push_back("section " + std::to_string(s) + ": enemy " + std::to_string(enemy.key) +
                                       " went down with no blow of the player's");
            }
            previous = &frame;
        }
        for (auto [action, count] : sectionStrikes)
            strikes[action] += count;
        // Several wounds in one section count as one, so the total shows how widely they are
        // spread through the run.
        hurtSections += hurt > 0 ? 1 : 0;
        std::printf("fight, section %2d: %d hand beats, %d kicks, %d jump kicks, %d spins; %d enemies downed; "
                    "the player was hurt %d times\n",
                    s, sectionStrikes[Action::LeftHand] + sectionStrikes[Action::RightHand],
                    sectionStrikes[Action::Kick], sectionStrikes[Action::JumpKick], sectionStrikes[Action::UniqueSkill],
                    downed, hurt);
    }
    if (strikes[Action::LeftHand] + strikes[Action::RightHand] < 3)
        problems.push_back("the player hardly punched");
    if (strikes[Action::Kick] < 3)
        problems.push_back("the player hardly kicked");
    std::printf("fight: the player's blows that took hit points: %d hand beats, %d kicks, %d jump kicks, %d spins; "
                "the enemies' that took the player's: %d hand beats, %d kicks, %d jump kicks\n",
                landed[Action::LeftHand], landed[Action::Kick], landed[Action::JumpKick], landed[Action::UniqueSkill],
                suffered[Action::LeftHand], suffered[Action::Kick], suffered[Action::JumpKick]);
    // Both hands are under LeftHand here, so this asks for a landed hand beat from either one.
    for (ActionId blow : {Action::LeftHand, Action::Kick, Action::JumpKick, Action::UniqueSkill}) {
        if (landed[blow] == 0)
            problems.push_back(std::string("no ") + BlowName(blow) + " of the player's took an enemy's hit points");
    }
    // The unique skill is asked of the player alone.
    for (ActionId blow : {Action::LeftHand, Action::Kick, Action::JumpKick}) {
        if (suffered[blow] == 0)
            problems.push_back(std::string("no enemy's ") + BlowName(blow) + " hurt the player");
    }
    // The bot tries to be hurt in four sections, which leaves it one to miss.
    if (hurtSections < 3)
        problems.push_back("the player was hurt in only " + std::to_string(hurtSections) + " sections");

    const Frames still = log.Section(standStillSection);
    const FrameRecord::Figure* start = still.empty() ? nullptr : still.front()->Player();
    const FrameRecord::Figure* end = still.empty() ? nullptr : still.back()->Player();
    // The section must have a player in its first and last frames, and fewer lives in the last.
    if (!start || !end || end->lives >= start->lives)
        problems.push_back("the player lost no life in section " + std::to_string(standStillSection));
    // Frames in the following section prove that the lost life did not end the run there.
    if (log.Section(standStillSection + 1).empty())
        problems.push_back("the run did not go on after the respawn in section " + std::to_string(standStillSection));
    return problems;
}

// Uses the height of a figure's top as the sign that its pose is really applied: a body drawn in
// its standing pose while lying dead would keep its full height.
Problems FightersArePosed(const MissionLog& log)
{
    // Takes its list by value since it sorts it. An even count gives the upper of the middle two,
    // so 1, 2, 3, 4 gives 3; an empty list gives 0.
    const auto median = [](std::vector<float> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0f : values[values.size() / 2];
    };
    Problems problems;
    for (EntityKind kind : {Kind::Player, Kind::Enemy}) {
        std::vector<float> standing, lying;
        for (int s = FirstPlay; s <= LastPlay; ++s) {
            for (const FrameRecord* frame : log.Section(s)) {
                for (const FrameRecord::Figure& figure : frame->figures) {
                    if (figure.kind != kind)
                        continue;
                    // Standing takes only living figures at rest or walking, because blows and
                    // jumps would shift the height.
                    if (figure.action == Action::LieDead)
                        lying.push_back(figure.top);
                    else if (!figure.dead && (figure.action == Action::None || figure.action == Action::Walk))
                        standing.push_back(figure.top);
                }
            }
        }
        const char* who = kind == Kind::Player ? "the player" : "an enemy";
        std::printf("pose: %s stands %.1f high (median of %zu frames) and lies dead %.1f high (of %zu)\n", who,
                    median(standing), standing.size(), median(lying), lying.size());
        // Lying must be under half of standing: against a standing height of 180, 89 passes and 90
        // fails. Empty lists are tested first because their median of 0 would say nothing about
        // the pose.
        if (standing.empty() || lying.empty() || median(lying) * 2.0f >= median(standing))
            problems.push_back(std::string(who) + " lying dead was not posed lower than standing");
    }
    return problems;
}

// Ties each sound call to the frames around it. Music must follow one exact list of calls, each at
// its own moment; effects are counted by section and need only be present.
Problems MusicAndEffectsPlay(const MissionLog& log, const std::vector<RecordingSound::Entry>& sound)
{
    using Call = RecordingSound::Call;
    const std::vector<FrameRecord>& all = log.Frames();
    // The number of frames drawn before a call is also the index of the first frame drawn after
    // it. A call made after the last frame has no next one and gives null, just as a call before
    // the first frame has no previous one.
    auto next = [&](const RecordingSound::Entry& e) { return e.framesBefore < log.Count() ? &all[e.framesBefore] : nullptr; };
    auto prev = [&](const RecordingSound::Entry& e) { return e.framesBefore > 0 ? &all[e.framesBefore - 1] : nullptr; };
    auto startsSection = [&](const RecordingSound::Entry& e, int s) {
        const FrameRecord* n = next(e);
        // Frames within a section count from 1, so this holds for calls made after the previous
        // section's last frame and before this one's first.
        return n && n->section == s && n->frame == 1;
    };
    auto firstOfShot = [&](const RecordingSound::Entry& e, ActionId action) {
        const FrameRecord* n = next(e);
        const FrameRecord::Figure* shot = n ? n->Find(0) : nullptr;
        // The opening's shots are drawn as object 0; step 0 marks the frame in which a shot
        // begins.
        return n && n->section == 1 && shot && shot->action == action && shot->step == 0;
    };
    // The music calls in order, each with the moment it belongs to.
    struct Expected {
        Call call;
        std::int32_t id;
        const char* moment;
        std::function<bool(const RecordingSound::Entry&)> at;
    };
    // Matched by position, so the order counts: at a change of section the old music stops before
    // the new one plays, and at the last shot the rewind comes before the play.
    const std::vector<Expected> expected = {
        {Call::PlayMusic, 2, "the opening's start", [&](auto& e) { return startsSection(e, 1); }},
        {Call::StopMusic, 2, "the opening's fourth shot", [&](auto& e) { return firstOfShot(e, 105); }},
        {Call::RewindMusic, 2, "the opening's last shot", [&](auto& e) { return firstOfShot(e, 106); }},
        {Call::PlayMusic, 2, "the opening's last shot", [&](auto& e) { return firstOfShot(e, 106); }},
        {Call::StopMusic, 2, "the opening's end", [&](auto& e) { return startsSection(e, 2); }},
        {Call::PlayMusic, 3, "scene one's start", [&](auto& e) { return startsSection(e, 2); }},
        {Call::StopMusic, 3, "scene one's end", [&](auto& e) { return startsSection(e, 3); }},
        {Call::PlayMusic, 4, "the title's start", [&](auto& e) { return startsSection(e, 3); }},
        {Call::StopMusic, 4, "the title's end", [&](auto& e) { return startsSection(e, 4); }},
        {Call::PlayMusic, 5, "the first fight's fade-in done",
         [&](auto& e) { return next(e) && prev(e) && next(e)->section == 4 && prev(e)->section == 4; }},
        {Call::StopMusic, 5, "the ending's start", [&](auto& e) { return startsSection(e, 13); }},
        {Call::PlayMusic, 6, "the ending's pan",
         [&](auto& e) {
             const FrameRecord* n = next(e);
             const FrameRecord::Figure* player = n ? n->Player() : nullptr;
             // The eye must still be at the pan's starting place, level with the player and 500 in
             // front of it in z, more than 150 frames into the ending.
             return n && player && n->section == 13 && n->frame > 150 &&
                    Length(Sub(n->eye, {player->position[0], player->position[1], player->position[2] + 500})) < 1;
         }},
        {Call::StopMusic, 6, "the ending's end", [&](auto& e) { return e.framesBefore == log.Count(); }},
    };
    Problems problems;
    std::vector<const RecordingSound::Entry*> music;
    // Effects count as heard only where the device started a voice for them: a cue due while
    // its sound still plays is not heard again, and is no fault; a sound asked for by id is.
    std::map<int, std::map<std::int32_t, int>> effects;  // heard, by section, by sound
    std::map<int, std::set<std::int32_t>> unplayed;  // by section, each told once
    for (const RecordingSound::Entry& entry : sound) {
        // Whatever is neither a sound nor a cue is taken as a music call.
        if (entry.call != Call::PlaySound && entry.call != Call::PlayCue) {
            music.push_back(&entry);
            continue;
        }
        const FrameRecord* n = next(entry);
        // A call after the last frame is put down to the ending.
        const int section = n ? n->section : 13;
        effects[section][entry.id] += entry.done ? 1 : 0;
        // The insert runs only for a sound that failed, and its second value is true the first
        // time alone, which keeps the report to one for each sound and section.
        if (entry.call == Call::PlaySound && !entry.done && unplayed[section].insert(entry.id).second)
            problems.push_back("sound " + std::to_string(entry.id) + " did not play in section " + std::to_string(section));
    }
    std::size_t i = 0;
    for (; i < expected.size() && i < music.size(); ++i) {
        const Expected& want = expected[i];
        if (music[i]->call != want.call || music[i]->id != want.id) {
            problems.push_back("music call " + std::to_string(i) + " is not the one of " + want.moment);
            // After a wrong call the rest would be compared out of step and each would be
            // reported; a right call at the wrong moment does not stop the comparison.
            break;
        }
        if (!want.at(*music[i]))
            problems.push_back("music " + std::to_string(want.id) + " did not start or stop at " + want.moment);
    }
    // The loop above ends with the shorter list, so calls left out or added at the end show up
    // only here.
    if (music.size() != expected.size())
        problems.push_back(std::to_string(music.size()) + " music calls, " + std::to_string(expected.size()) + " expected");

    for (int s = FirstPlay; s <= LastPlay; ++s) {
        std::map<std::int32_t, int>& heard = effects[s];
        std::string list;
        // Built before the lookups below, which add zero entries to the map. A sound listed with
        // x0 was asked for but not heard.
        for (auto [id, count] : heard)
            list += " " + std::to_string(id) + "x" + std::to_string(count);
        std::printf("sound, section %2d: effects heard (id x times):%s\n", s, list.c_str());
        // Dead enemies count as well: a section that ended by its rules has no standing ones left
        // in its last frame.
        const bool fight = !log.Section(s).empty() &&
                           std::any_of(log.Section(s).back()->figures.begin(), log.Section(s).back()->figures.end(),
                                       [](auto& f) { return f.kind == Kind::Enemy; });
        // Sections that end with a door, 7 and 9, need the door's sound instead of those of a
        // fight.
        const bool door = Clears.at(s).kind == 2;
        const int blows = heard[0] + heard[1] + heard[2] + heard[9];
        const int hits = heard[3] + heard[4] + heard[5] + heard[6];
        if (fight && !door && (blows == 0 || hits == 0))
            problems.push_back("section " + std::to_string(s) + " fought without the sound of blows and hits");
        if (door && heard[8] == 0)
            problems.push_back("section " + std::to_string(s) + ": the door made no sound");
    }
    return problems;
}

// Checks the opening, scene one and the title by the order of their shots and the path of the
// camera's eye.
Problems CutscenesAndTitlePlayInFull(const MissionLog& log)
{
    Problems problems;
    const std::vector<Shot> opening = ShotsOf(log.Section(1), 0);
    std::vector<ActionId> actions;
    for (const Shot& shot : opening)
        actions.push_back(shot.action);
    // Equality also fixes the number of shots at five, which is what makes the indexes 1 and 2 in
    // the other branch valid.
    if (actions != std::vector<ActionId>{102, 103, 104, 105, 106}) {
        std::string drawn;
        for (std::size_t i = 0; i < opening.size() && i < 12; ++i)
            drawn += " " + std::to_string(opening[i].action) + "x" + std::to_string(opening[i].starts);
        problems.push_back("the opening's shots were not drawn in order:" + drawn);
    }
    else {
        std::printf("opening: shot 103 drawn %d times; the eye from %s to %s over shot 104\n", opening[1].starts,
                    Text(opening[2].first->eye).c_str(), Text(opening[2].last->eye).c_str());
        if (opening[1].starts != 10)
            problems.push_back("the opening's second shot was drawn " + std::to_string(opening[1].starts) +
                               " times, not 10");
        if (Length(Sub(opening[0].first->eye, {0, 0, 100})) > 0.5f)
            problems.push_back("the opening's camera did not start at (0, 0, 100)");
        const Vec end = opening[2].last->eye;
        // The turn about the vertical, measured from the z axis on which the camera starts: an eye
        // at (64.3, 0, 76.6) gives 40 degrees. The test below ignores the sign, so either
        // direction passes.
        const float turned = std::atan2(end[0], end[2]) * 180.0f / Pi;
        if (std::fabs(std::fabs(turned) - 40.0f) > 1.5f || std::fabs(end[1]) > 0.5f)
            problems.push_back("the opening's camera turned " + std::to_string(turned) + " degrees, not 40");
    }

    std::vector<ActionId> pictures;
    // Scene one's pictures are object 1. Only their order matters here, not how often each one
    // started.
    for (const Shot& shot : ShotsOf(log.Section(2), 1))
        pictures.push_back(shot.action);
    if (pictures != std::vector<ActionId>{107, 108, 109, 110, 111, 112, 113, 114, 115}) {
        std::string drawn;
        for (std::size_t i = 0; i < pictures.size() && i < 12; ++i)
            drawn += " " + std::to_string(pictures[i]);
        problems.push_back("scene one did not show its nine pictures in order:" + drawn);
    }

    const Frames title = log.Section(3);
    if (title.empty())
        return problems;
    const Vec start = {2800, 1600, 0};
    const Vec firstEye = title.front()->eye;
    std::size_t turn = 0;
    // Finds the first frame at or west of x 2300, where the second leg begins; it equals the size
    // when the camera did not get that far.
    while (turn < title.size() && title[turn]->eye[0] > 2300.0f)
        ++turn;
    // The start, the arrival and the straight flight between them must all hold. The first two
    // also rule out an empty range, for which all_of would be true.
    const bool firstLeg = Length(Sub(firstEye, start)) < 5.0f && turn < title.size() &&
                          std::all_of(title.begin(), title.begin() + static_cast<long>(turn), [&](auto* f) {
                              return std::fabs(f->eye[1] - 1600) < 0.5f && std::fabs(f->eye[2]) < 0.5f;
                          });
    if (!firstLeg)
        problems.push_back("the title's first leg did not fly west from (2800, 1600, 0) to x 2300");
    const Vec corner = turn < title.size() ? title[turn]->eye : firstEye;
    const Vec end = title.back()->eye;
    // Compares the direction flown from the corner with the direction to the target point. If the
    // camera stayed at the corner, the flown vector is zero and the angle is 180, which fails.
    const float headingOff = Degrees(Sub(end, corner), Sub({1000, 500, 500}, corner));
    std::printf("title: first leg to %s, second leg to %s (%.2f degrees off its heading)\n", Text(corner).c_str(),
                Text(end).c_str(), headingOff);
    // The last frame may overshoot x 1000 by up to 10 units, since the eye moves in steps and need
    // not land on it exactly.
    if (end[0] > 1000.0f || end[0] < 990.0f || headingOff > 1.0f)
        problems.push_back("the title's second leg did not fly to x 1000 towards (1000, 500, 500)");
    if (!std::all_of(title.begin(), title.end(), [](auto* f) { return HasText(*f, "MISSION 1"); }))
        problems.push_back("the title's caption was not on every frame");
    return problems;
}

// Sorts the ending's frames into phases by where the eye is relative to the player and the
// monster, gathers roars, turn, distances and texts within each phase, and compares the totals
// with the script afterwards.
Problems EndingPlaysInFull(const MissionLog& log)
{
    Problems problems;
    const Frames ending = log.Section(Ending);
    const FrameRecord::Figure* player = ending.empty() ? nullptr : ending.back()->Player();
    if (!player)
        return {"the ending drew no player"};
    // The player's place in the last frame serves for the whole ending, so these measures rely on
    // it standing still throughout.
    const Vec p = player->position;
    // In the order they are played; the numbers are compared, so a new phase must go in at its
    // place.
    enum Phase { Before, Pan, CloseUp, Orbit, Glide, Texts };
    std::map<int, int> frames;
    int phase = Before, roars = 0, scares = 0, lastStep = 0;
    float panEnd = 0.0f, nearest = 1e9f, orbitTurn = 0.0f;
    Vec glideStart{};
    bool walking = false;
    int walkFrames = 0;  // glide frames from the start of the monster's walk
    ActionId lastAction = Action::None;
    Vec orbitStart{};
    bool thanks = false, continued = false, textsInOrder = true, wentBack = false;
    for (const FrameRecord* frame : ending) {
        const FrameRecord::Figure* monster = frame->Find(MonsterKey);
        const bool hasTexts = !frame->texts.empty();
        if (!monster) {
            // Forgotten so that an action already running when the monster is drawn again counts
            // as a start.
            lastAction = Action::None;
            continue;
        }
        const Vec m = monster->position;
        const Vec fromMonster = Sub(frame->eye, m);
        // A frame that matches no test keeps the current phase. The order of tests matters: text
        // wins over any eye position, and the orbit is tested before the glide, which takes any
        // frame that leaves the orbit's radius. Once gliding, an eye that passes that same
        // distance again is not taken for the orbit.
        int now = phase;
        if (hasTexts)
            now = Texts;
        else if (Length(Sub(fromMonster, {0, 50, 100})) < 1.0f)
            now = CloseUp;
        else if (phase >= CloseUp && std::fabs(Length(fromMonster) - 541.2f) < 3.0f && phase <= Orbit)
            now = Orbit;
        else if (phase >= Orbit)
            now = Glide;
        else if (std::fabs(frame->eye[1] - p[1]) < 0.5f && std::fabs(frame->eye[2] - p[2] - 500) < 0.5f &&
                 frame->eye[0] > p[0] + 0.1f)
            now = Pan;
        // Text that disappears also lands here, since such a frame falls back from Texts to Glide.
        // It is told once.
        if (now < phase && !wentBack) {
            problems.push_back("the ending went back from one phase to an earlier one");
            wentBack = true;
        }
        // Must come before phase is raised, as that is what tells the orbit's first frame from the
        // rest.
        if (now == Orbit && phase != Orbit)
            orbitStart = fromMonster;
        phase = std::max(phase, now);
        ++frames[phase];
        // A roar that follows another roar shows no change of action, only a step that falls.
        const bool roarStarts = monster->action == Action::Roar && (lastAction != Action::Roar || monster->step < lastStep);
        // The frame that opens the orbit still counts, so a roar that starts in it is among the
        // three.
        if (phase == CloseUp || (phase == Orbit && frames[Orbit] == 1))
            roars += roarStarts ? 1 : 0;
        if (phase == Orbit) {
            scares += monster->action == Action::Scare && lastAction != Action::Scare ? 1 : 0;
            // Overwritten in each orbit frame, so the last one leaves the whole turn. The part
            // along the axis does not turn and would make the angle look smaller, so it is taken
            // out of both vectors first.
            orbitTurn = Degrees(AcrossAxis(orbitStart, OrbitAxis), AcrossAxis(fromMonster, OrbitAxis));
        }
        if (phase == Pan)
            panEnd = frame->eye[0];
        if (phase == Glide || phase == Texts)
            nearest = std::min(nearest, Length(Sub(m, p)));
        if (phase == Glide) {
            if (frames[Glide] == 1)
                glideStart = m;
            // The roar or scare the orbit left runs out before the walk begins.
            walking = walking || (monster->action != Action::Roar && monster->action != Action::Scare);
            // Counts from the first glide frame without a roar or scare; a later one would not
            // stop the count.
            walkFrames += walking ? 1 : 0;
        }
        if (phase == Texts) {
            thanks = thanks || HasText(*frame, "Thank You For Playing!");
            continued = continued || HasText(*frame, "To Be Continued......");
            // Once the second text has shown, the first may not be seen again, nor may both share
            // a frame, because continued is updated before this line.
            textsInOrder = textsInOrder && !(HasText(*frame, "Thank You For Playing!") && continued);
        }
        // Set last, since the tests for starts above need the previous frame's action and step.
        lastAction = monster->action;
        lastStep = monster->step;
    }
    const Vec aim = {p[0] - 200, p[1] + 20, p[2]};
    const Vec finalEye = ending.back()->eye;
    std::printf("ending: pan %d frames to x %.1f; close-up %d frames, %d roars; orbit %d frames, %.1f degrees, "
                "%d scares; glide %d frames to %s, the monster %.0f from the player; texts %d frames\n",
                frames[Pan], panEnd, frames[CloseUp], roars, frames[Orbit], orbitTurn, scares, frames[Glide],
                Text(finalEye).c_str(), nearest, frames[Texts]);
    // The pan's last frame is drawn after the move that carries the eye to x 3250.
    if (frames[Pan] == 0 || panEnd < 3250.0f || panEnd > 3251.0f)
        problems.push_back("the pan did not run to x 3250");
    if (frames[CloseUp] == 0 || roars != 3)
        problems.push_back("the close-up did not show three roars");
    // 350 frames are 5.25 seconds at 15 ms each, and the turn may be 3 degrees off.
    if (frames[Orbit] < 350 || std::fabs(orbitTurn - 120.0f) > 3.0f || scares == 0)
        problems.push_back("the orbit did not circle the monster 120 degrees with a scare");
    const Vec off = Sub(finalEye, aim);
    if (frames[Glide] == 0 || std::fabs(off[0]) > 30 || std::fabs(off[1]) > 30 || std::fabs(off[2]) > 30)
        problems.push_back("the camera did not glide back beside the player");
    // The monster waits at its spawn until the glide, then walks straight at the player in
    // bursts of 100 ms at 0.2 units a millisecond, each set in the first frame that finds the
    // last one ended: 20 units in the frames that cover 100 ms and that one, to within a burst.
    const float burstFrames = std::ceil(100.0f / static_cast<float>(StepMs)) + 1.0f;
    // 100 ms take 7 frames of 15 ms, and one more to set the next burst, so a burst is 8 frames. A
    // walk of 80 frames is 10 bursts, or 200 units.
    const float bursts = static_cast<float>(walkFrames) / burstFrames;
    const float start = Length(Sub(MonsterSpawn, p));
    // The last burst may be unfinished, so the expected distance is a band one burst wide: after
    // 10 bursts, between 200 and 180 units nearer than the spawn.
    const float closest = start - 20.0f * bursts, farthest = start - 20.0f * (bursts - 1.0f);
    std::printf("ending: the monster walked for %d glide frames from %s; its walk brings it %.1f to %.1f from "
                "the player\n",
                walkFrames, Text(glideStart).c_str(), closest, farthest);
    if (Length(Sub(glideStart, MonsterSpawn)) > 1.0f)
        problems.push_back("the monster did not wait for the glide at " + Text(MonsterSpawn));
    // The nearest distance also covers the frames with texts while the walk counts glide frames
    // alone, so a monster that kept walking under the texts would come too near and fail.
    if (walkFrames == 0 || nearest < closest - 1.0f || nearest > farthest + 1.0f)
        problems.push_back("the monster came " + std::to_string(nearest) + " near the player, not " +
                           std::to_string(closest) + " to " + std::to_string(farthest));
    if (!thanks || !continued || !textsInOrder)
        problems.push_back("the closing texts were not both shown in order");
    return problems;
}

}  // namespace MissionChecks
