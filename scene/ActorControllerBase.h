#pragma once

#include <cstdint>

class BrainBase;
class Entity;
class InputDevice;

// A controller turns keys or a brain's commands into actions of one entity. Every body here
// does nothing; the getters answer null, false or 0.
class ActorControllerBase {
public:
    virtual void SetInputDevice(InputDevice* device) { (void)device; }
    virtual void SetCommandSource(BrainBase* brain) { (void)brain; }
    virtual BrainBase* GetCommandSource() { return nullptr; }
    virtual void SetCommandDriven(std::uint8_t value) { (void)value; }
    virtual bool IsCommandDriven() { return false; }
    virtual void SetKey(std::int32_t slot, std::int32_t keyCode)
    {
        (void)slot;
        (void)keyCode;
    }
    virtual void SetFlag(std::int32_t index, std::uint8_t value)
    {
        (void)index;
        (void)value;
    }
    virtual bool GetFlag(std::int32_t index)
    {
        (void)index;
        return false;
    }
    virtual void ClearFlags() {}
    // Copies the state of the bound keys into the flags.
    virtual void PollInput() {}
    // Replaces the flags by those of the command source's decision for the entity.
    virtual void Think(Entity* entity) { (void)entity; }
    // Carries out the first matching flag's action; false when none matched or it did nothing.
    virtual bool Apply(Entity* entity)
    {
        (void)entity;
        return false;
    }
    virtual ~ActorControllerBase() = default;
};
