#include "tests/e2e/MissionBot.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/Keyboard.h"
#include "scene/Actor.h"
#include "scene/CameraBody.h"
#include "scene/SceneIds.h"
#include "tests/e2e/BotMoves.h"
#include "tools/resources/StageLayout.h"

using namespace BotMoves;

namespace {

constexpr ObjectKey PlayerKey = 3;
constexpr ObjectKey MonsterKey = 9;
constexpr int FirstPlay = 4, Ending = 13;
// The opening's shots that wait for Enter: the camera's circle (1000 ms, some 67 frames) and
// the last.
constexpr ActionId CirclingShot = Action::FirstOpeningShot + 2;
constexpr ActionId LastOpeningShot = Action::FirstOpeningShot + 4;
// Frames the bot waits for enemies of another area to come before it goes on its way.
constexpr int WaitLimit = 1500;
// The run's hand beats and kicks that must take hit points; one jump kick.
constexpr int WantedHandBeats = 3, WantedKicks = 3;
// Gameplay sections in which the player takes a blow or more.
constexpr int WantedHurtSections = 4;
// Hit points below which the bot no longer stands for a lone enemy's jump kick (with the hand
// beats and kicks that may come first), and for the one blow a section wants (a jump kick's 16).
constexpr int SpareHitPoints = 32, SpareForOneBlow = 16;
// Frames of each section in which the bot may stand and wait for the enemies' blows.
constexpr int WaitFrames = 900;
// Frames of each section in which it may stand for a lone enemy's jump kick.
constexpr int JumpKickWaitFrames = 1200;
// The ladders' climb faces. Behind sp02_l's face a slot runs to L2's back wall, open to the
// west; nothing stands behind the others.
constexpr ClimbFace FirstLadder{StageLayout::Ladder00.x0, StageLayout::Ladder00.x1, StageLayout::Ladder00.z, true};
constexpr ClimbFace SecondLadder{StageLayout::Ladder02.x0, StageLayout::Ladder02.x1, StageLayout::Ladder02.z, true};
constexpr ClimbFace ThirdLadder{StageLayout::Ladder03.x0, StageLayout::Ladder03.x1, StageLayout::Ladder03.z, true};

// The frame of each scripted section whose picture is kept, from the section's start.
int ScriptedShotFrame(int section)
{
    switch (section) {
    case 0: return 110;  // the second page, faded in
    case 1: return 75;   // the castle in the first shot
    case 2: return 60;
    case 3: return 150;  // the fly-over's first leg
    default: return 0;
    }
}

Actor* ActorAt(ObjectMap& objects, ObjectKey key)
{
    auto it = objects.find(key);
    // An object that is not an Actor gives null just as a missing key does, so callers need a
    // single test.
    return it == objects.end() ? nullptr : dynamic_cast<Actor*>(it->second);
}

float Distance3(Entity& a, Entity& b)
{
    const float dx = a.GetPosition(0) - b.GetPosition(0);
    const float dy = a.GetPosition(1) - b.GetPosition(1);
    const float dz = a.GetPosition(2) - b.GetPosition(2);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

MissionBot::Frame MissionBot::See(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay, bool tapTaken)
{
    const int before = tracker.Section();
    const int section = tracker.See(objects, overlay != nullptr);
    if (section != before) {
        reports.push_back({});
        reports.back().section = section;
        framesInSection = 0;
        entered = false;
        tapping = false;
        waitedFrames = 0;
        framesBehindMonster = 0;
        currentShot = Action::None;
        shotFrames = 0;
        blows.Forget();
        hurtInSection = false;
        fight.waitFrames = WaitFrames;
        fight.jumpKickWaitFrames = JumpKickWaitFrames;
        if (section == Ending)
            PrintBlows();
    }
    ++framesInSection;
    if (section >= 0) {
        reports.back().frames = framesInSection;
        Account(objects);
    }

    if (framesInSection > frameLimit)
        throw std::runtime_error("section " + std::to_string(section) + " does not end: " + Describe(objects));
    Frame frame;
    if (section < FirstPlay) {
        frame = Scripted(section, objects, tapTaken);
    } else if (section < Ending && objects) {
        WatchForFallsOutOfTheStage(*objects);
        blows.See(*objects);
        frame.held = Play(section, *objects);
    }
    if (section >= 0 && !reports.back().shot && WantsShot(section, viewer, objects, overlay != nullptr)) {
        frame.shoot = true;
        reports.back().shot = true;
    }
    return frame;
}

MissionBot::Frame MissionBot::Scripted(int section, ObjectMap* objects, bool tapTaken)
{
    Frame frame;
    // A tap is repeated frame after frame until a poll has read it. In section 0 the first tap
    // goes out at frame 111; if frame 112 hears that it was taken, the bot falls silent, otherwise
    // it taps again. This runs before the shot test below, so that a shot starting on the same
    // frame clears entered again and can get its own Enter.
    if (tapping && tapTaken) {
        entered = true;
        tapping = false;
    }
    // The shot on show and for how many frames.
    ActionId shot = Action::None;
    if (objects && objects->size() == 1 && section < 3)
        shot = objects->begin()->second->GetBody().GetAction();
    // A gap with no action does not count as a new shot: the same action coming back after it
    // keeps its running frame count.
    if (shot != currentShot && shot != Action::None) {
        currentShot = shot;
        shotFrames = 0;
        entered = false;
    }
    ++shotFrames;
    if (entered)
        return frame;
    switch (section) {
    case 0:  // the second page waits for Enter
        tapping = framesInSection > ScriptedShotFrame(0);
        if (tapping)
            frame.tapped = {platform::key::Enter};
        break;
    case 1:  // shots 104 (once the camera has circled) and 106 wait for Enter
        tapping = (shot == CirclingShot && shotFrames > 90) || (shot == LastOpeningShot && shotFrames > 60);
        if (tapping)
            frame.tapped = {platform::key::Enter};
        break;
    case 2:  // each picture waits for U, read by the second of the frame's two polls
        // U goes out for one frame per picture. Setting entered at once makes the following frames
        // return no keys, which releases U, until the next picture clears it; tapTaken plays no
        // part here.
        if (shot >= Action::FirstSceneOneShot && shotFrames > 40) {
            frame.held = {platform::key::U};
            entered = true;
        }
        break;
    default:  // the title flies by itself
        break;
    }
    return frame;
}

std::set<int> MissionBot::Play(int section, ObjectMap& objects)
{
    Actor* player = ActorAt(objects, PlayerKey);
    if (!player || player->IsDead())
        return {};
    if (section == standStillSection && reports.back().playerDeaths == 0)
        return {};  // until the enemies have taken a life
    const bool climbing = IsClimbing(*player);
    if (wasClimbing && !climbing)
        stepOffFrames = 40;
    wasClimbing = climbing;
    if (stepOffFrames > 0) {
        --stepOffFrames;
        return {platform::key::W};
    }

    Actor* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    bool othersAlive = false;
    for (auto& [key, object] : objects) {
        if (object->GetKind() != Kind::Enemy || object->IsDead())
            continue;
        Actor* enemy = dynamic_cast<Actor*>(object);
        if (!enemy)
            continue;
        // Enemies on the player's own level are fought wherever they stand; those of other
        // levels are waited for.
        const bool sameLevel = std::fabs(enemy->GetPosition(1) - player->GetPosition(1)) <= 60.0f;
        if (enemy->GetArea() != player->GetArea() && !(sameLevel && Distance3(*player, *enemy) < 400.0f)) {
            othersAlive = true;
            continue;
        }
        const float d = Distance3(*player, *enemy);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = enemy;
        }
    }
    if (nearest && !climbing) {
        fight.enemyFlies = false;
        bool alone = true;
        for (auto& [key, object] : objects) {
            if (object->GetKind() != Kind::Enemy || object->IsDead())
                continue;
            const ActionId flying = object->GetBody().GetAction();
            const float d = Distance3(*player, *object);
            if ((flying == Action::Jump || flying == Action::JumpKick) && d < 220.0f)
                fight.enemyFlies = true;
            if (object != nearest && d < 200.0f)
                alone = false;
        }
        // One blow may take several enemies' hit points: it also wants the blows struck.
        fight.wantHand = blows.Landed(BlowWatch::Hand) < WantedHandBeats || blows.Struck(BlowWatch::Hand) < WantedHandBeats;
        fight.wantKick = blows.Landed(BlowWatch::Kick) < WantedKicks || blows.Struck(BlowWatch::Kick) < WantedKicks;
        fight.wantJumpKick = blows.Landed(BlowWatch::JumpKick) == 0;
        fight.wantJumpKicked = blows.Taken(BlowWatch::JumpKick) == 0;
        // The run shows the player hurt in a few sections, and each of the enemies' blows:
        // while it has hit points to spare, it takes what the enemies bring.
        const int hitPoints = player->GetHitPoints();
        // Blows take 4, 8 or 16.
        fight.takeBlows = hurtSections < WantedHurtSections && !hurtInSection && hitPoints > SpareForOneBlow;
        fight.awaitJumpKick = fight.wantJumpKicked && alone && hitPoints > SpareHitPoints;
        fight.alone = alone;
    }
    // A blow near L4's open front edge can throw the player off the level: it fights further back.
    constexpr float EdgeZ = StageLayout::Level4West.z1;
    if (player->GetArea() == 4 && player->GetPosition(2) > EdgeZ - 80.0f && !climbing &&
        !(nearest && nearestDistance < 60.0f))
        return WalkSquarelyTo(*player, {player->GetPosition(0), EdgeZ - 150.0f}, 16.0f);
    if (nearest && !climbing)
        return Fight(*player, *nearest, fight);
    if (othersAlive && waitedFrames < WaitLimit && !climbing) {
        ++waitedFrames;
        return {};
    }
    return Route(section, *player);
}

std::set<int> MissionBot::Route(int section, Actor& player)
{
    const int area = player.GetArea();
    switch (section) {
    case 4: return WalkTo(player, {1700, 150}, 20);
    case 5: return WalkTo(player, {2200, 150}, 20);
    case 6:
    case 7:
        return area == 0 ? ClimbLadder(player, FirstLadder) : std::set<int>{};
    case 8:
        if (area <= 1)
            return JumpStepEast(player, {2200, -150}, 2300);
        return WalkTo(player, {2760, -150}, 20);
    case 9:
    case 10:
        return area <= 2 ? ClimbLadder(player, SecondLadder) : std::set<int>{};
    case 11:
        return area <= 3 ? ClimbLadder(player, ThirdLadder) : std::set<int>{};
    case 12:
        // Along level 4's open front edge a fighter may drop onto level 3: it climbs back up.
        return area <= 3 ? ClimbLadder(player, ThirdLadder) : WalkTo(player, {2900, -450}, 20);
    default: return {};
    }
}

bool MissionBot::WantsShot(int section, CameraBody* viewer, ObjectMap* objects, bool hasOverlay)
{
    if (section < FirstPlay)
        return framesInSection == ScriptedShotFrame(section);
    if (!objects)
        return false;
    if (section == Ending) {
        // A second into the orbit behind the monster, or the closing text.
        Actor* monster = ActorAt(*objects, MonsterKey);
        // The frames need not be consecutive, and the eye must be more than 100 lower in z than
        // the monster to count.
        if (monster && viewer && viewer->GetPosition(2) < monster->GetPosition(2) - 100.0f)
            ++framesBehindMonster;
        return framesBehindMonster == 60 || hasOverlay;
    }
    if (section == 7 || section == 9)
        return framesInSection == 12;  // the door at work
    Actor* player = ActorAt(*objects, PlayerKey);
    if (!player)
        return false;
    // An enemy close by makes the better picture, but not within the first 30 frames. If none
    // comes near, frame 600 is kept.
    for (auto& [key, object] : *objects) {
        if (object->GetKind() == Kind::Enemy && !object->IsDead() && framesInSection > 30 &&
            Distance3(*player, *object) < 200.0f)
            return true;
    }
    return framesInSection == 600;
}

void MissionBot::Account(ObjectMap* objects)
{
    if (!objects)
        return;
    Actor* player = ActorAt(*objects, PlayerKey);
    if (!player)
        return;
    if (player->IsDead() && !wasDead)
        ++reports.back().playerDeaths;
    const int section = reports.back().section;
    if (section >= FirstPlay && section < Ending && !player->IsDead() && !wasDead &&
        player->GetHitPoints() < reports.back().hitPoints && !hurtInSection) {
        hurtInSection = true;
        ++hurtSections;
    }
    wasDead = player->IsDead();
    reports.back().livesLeft = player->GetLives();
    reports.back().hitPoints = player->GetHitPoints();
}

void MissionBot::WatchForFallsOutOfTheStage(ObjectMap& objects)
{
    constexpr std::size_t PathFrames = 60;
    for (auto& [key, object] : objects) {
        Actor* actor = dynamic_cast<Actor*>(object);
        if (!actor)
            continue;
        std::ostringstream at;
        at << "(" << actor->GetPosition(0) << ", " << actor->GetPosition(1) << ", " << actor->GetPosition(2)
           << ") area " << actor->GetArea() << " action " << actor->GetBody().GetAction();
        std::deque<std::string>& path = recentPaths[key];
        // Stored before the height test, so the reported path ends with the position that failed
        // it. Each fighter keeps its last 60 entries, which can reach back into the section
        // before.
        path.push_back(at.str());
        if (path.size() > PathFrames)
            path.pop_front();
        if (actor->GetPosition(1) < -100.0f) {
            std::string taken;
            for (const std::string& step : path)
                taken += "\n  " + step;
            throw std::runtime_error("fighter " + std::to_string(key) + " fell out of the stage in section " +
                                     std::to_string(tracker.Section()) + "; its last frames:" + taken);
        }
    }
}

void MissionBot::PrintBlows() const
{
    std::printf("the bot saw these blows take hit points: the player's %d hand beats, %d kicks, %d jump kicks and "
                "%d spins; the enemies' %d hand beats, %d kicks and %d jump kicks; the player hurt in %d sections\n",
                blows.Landed(BlowWatch::Hand), blows.Landed(BlowWatch::Kick), blows.Landed(BlowWatch::JumpKick),
                blows.Landed(BlowWatch::Skill), blows.Taken(BlowWatch::Hand), blows.Taken(BlowWatch::Kick),
                blows.Taken(BlowWatch::JumpKick), hurtSections);
}

std::string MissionBot::Describe(ObjectMap* objects) const
{
    std::ostringstream out;
    out << "section " << tracker.Section() << ", frame " << framesInSection;
    if (!objects)
        return out.str();
    for (auto& [key, object] : *objects) {
        Actor* actor = dynamic_cast<Actor*>(object);
        if (!actor)
            continue;
        out << "; " << key << " at (" << actor->GetPosition(0) << ", " << actor->GetPosition(1) << ", "
            << actor->GetPosition(2) << ") area " << actor->GetArea() << " action " << actor->GetBody().GetAction()
            << (actor->IsDead() ? " dead" : "") << " hp " << actor->GetHitPoints();
    }
    return out.str();
}
