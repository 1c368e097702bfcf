#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/ObjectMap.h"
#include "tests/e2e/BlowWatch.h"
#include "tests/e2e/BotMoves.h"
#include "tests/e2e/SectionTracker.h"

class Actor;
class CameraBody;
class OverlayList;

// Plays the mission from what each drawn frame shows, as a player at the keyboard would: it
// lets the scripted sections play, pressing Enter only where a shot waits for it and U for
// each of scene one's pictures; in the gameplay sections it fights the nearest enemy of its
// own level, then walks, jumps and climbs to the place that clears the section.
class MissionBot {
public:
    struct Frame {
        std::set<int> held;    // keys down from the next poll on
        std::set<int> tapped;  // keys down for the next poll only
        bool shoot = false;    // this frame is the section's screenshot
    };
    struct SectionReport {
        int section = -1;
        int frames = 0;
        int playerDeaths = 0;
        int livesLeft = 0;
        int hitPoints = 0;
        bool shot = false;
    };

    // `tapTaken`: whether a poll read the keys tapped at the previous frame.
    Frame See(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay, bool tapTaken);

    int Section() const { return tracker.Section(); }
    const std::vector<SectionReport>& Reports() const { return reports; }
    // Where things stand, for a failure message.
    std::string Describe(ObjectMap* objects) const;

    // A section this many frames long is taken as one that does not end (for the bot, or at all).
    int frameLimit = 6000;
    // The gameplay section in which the bot stands still until it has lost a life.
    int standStillSection = 5;

private:
    Frame Scripted(int section, ObjectMap* objects, bool tapTaken);
    std::set<int> Play(int section, ObjectMap& objects);
    std::set<int> Route(int section, Actor& player);
    bool WantsShot(int section, CameraBody* viewer, ObjectMap* objects, bool hasOverlay);
    void Account(ObjectMap* objects);
    void PrintBlows() const;
    // Fails the run when a fighter drops below every floor, with the path it took.
    void WatchForFallsOutOfTheStage(ObjectMap& objects);

    SectionTracker tracker;
    std::vector<SectionReport> reports;
    int framesInSection = 0;
    bool entered = false;    // Enter has been read in this section
    bool tapping = false;    // Enter was tapped at the previous frame
    int waitedFrames = 0;    // for enemies of other areas to come
    int stepOffFrames = 0;   // walking on off a ladder's top
    bool wasClimbing = false;
    bool wasDead = false;
    int framesBehindMonster = 0;
    BlowWatch blows;
    BotMoves::FightPlan fight;
    int hurtSections = 0;       // gameplay sections in which the player lost hit points
    bool hurtInSection = false;
    int currentShot = -1;  // the cutscene's action on show
    int shotFrames = 0;    // frames it has been on show
    std::map<ObjectKey, std::deque<std::string>> recentPaths;
};
