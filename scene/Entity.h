#pragma once

#include <cstdint>
#include <list>

#include "scene/EntityBody.h"
#include "scene/Motion.h"
#include "scene/SceneIds.h"

// Every thing that stands in the scene. The virtual operations are the ones the motion,
// collision and game-flow code call; their base bodies place and turn the body or do nothing.
class Entity {
public:
    using TargetList = std::list<Entity*>;

    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void SetPosition(float x, float y, float z);
    virtual float GetPosition(std::int32_t i);
    virtual float GetPreviousPosition(std::int32_t i);
    virtual void SetAxes(const float* forward, const float* left, const float* up);
    virtual float GetForward(std::int32_t i);
    virtual float GetLeft(std::int32_t i);
    virtual float GetUp(std::int32_t i);
    virtual void Attack() {}
    virtual bool TakeHit() { return false; }
    virtual void Die() {}
    virtual void Respawn() {}
    virtual void Fall(float drop) { (void)drop; }
    virtual void Land() {}
    virtual void BeginClimb(const float* wallNormal) { (void)wallNormal; }
    virtual void ReachClimbTop(const float* normal) { (void)normal; }
    virtual void ReachClimbBottom() {}
    // Called for a climber that no ladder's climb face or top face holds any longer.
    virtual void LeaveLadder() {}
    virtual ~Entity() = default;

    EntityBody& GetBody() { return body; }
    Motion* GetMoveMotion() { return &move; }
    Motion* GetVerticalMotion() { return &vertical; }
    Motion* GetTurnMotion() { return &turn; }
    // Stops the move and the vertical record; the turn record goes on.
    void StopMoving();
    // The clock step: every timer and record advances by ms, running or not.
    void AdvanceClocks(std::int32_t ms);

    bool IsAtClimbTop() const { return atClimbTop != 0; }
    void SetAtClimbTop(std::uint8_t value) { atClimbTop = value; }
    std::int32_t GetCell() const { return cell; }
    std::int32_t GetArea() const { return area; }
    void SetCell(std::int32_t value) { cell = value; }
    void SetArea(std::int32_t value) { area = value; }

    // The entity a brain pursues or the camera follows; not owned.
    Entity* GetTarget() const { return target; }
    void SetTarget(Entity* entity) { target = entity; }
    // The entities this one's attacks can hit, each at most once; not owned.
    std::int32_t GetTargetCount() const { return static_cast<std::int32_t>(targets.size()); }
    void AddTarget(Entity* entity);
    void RemoveTarget(Entity* entity) { targets.remove(entity); }
    TargetList::const_iterator TargetsBegin() const { return targets.begin(); }
    TargetList::const_iterator TargetsEnd() const { return targets.end(); }

    // Tells this entity's present life from every other life of any entity of the run: a new
    // number at construction and at every revival, never given twice.
    std::uint64_t GetLifeId() const { return lifeId; }

    bool IsDead() const { return dead != 0; }
    EntityKind GetKind() const { return kind; }
    std::int32_t GetLives() const { return lives; }

protected:
    // A revival begins a new life with a new life id.
    void BeginNewLife() { lifeId = NextLifeId(); }

    EntityKind kind = Kind::None;
    EntityBody body;
    std::int32_t cell = -1;
    std::int32_t area = -1;
    std::uint8_t atClimbTop = 0;
    std::int32_t hitPoints = 0;
    std::int32_t lives = 0;
    std::int32_t pendingDamage = -1;  // -1: none
    std::uint8_t dead = 0;
    Motion move;
    Motion vertical;
    Motion turn;
    TargetList targets;
    Entity* target = nullptr;

private:
    static std::uint64_t NextLifeId();

    std::uint64_t lifeId = NextLifeId();
};
