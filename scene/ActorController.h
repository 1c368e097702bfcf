#pragma once

#include <array>
#include <cstdint>

#include "app/facade/EngineInterface.h"
#include "scene/ActorControllerBase.h"
#include "scene/ControlIds.h"

// The flags, key slots and command source every controller has, and the fighters' order of
// applying the flags. The seven actions do nothing here.
class ActorController : public ActorControllerBase, public EngineInterface {
public:
    ActorController();

    void SetInputDevice(InputDevice* device) override { input = device; }
    void SetCommandSource(BrainBase* brain) override { source = brain; }
    BrainBase* GetCommandSource() override { return source; }
    void SetCommandDriven(std::uint8_t value) override { commandDriven = value; }
    bool IsCommandDriven() override { return commandDriven != 0; }
    // Slots and flags outside 0 .. 11 are ignored (and read as clear).
    void SetKey(std::int32_t slot, std::int32_t keyCode) override;
    void SetFlag(std::int32_t index, std::uint8_t value) override;
    bool GetFlag(std::int32_t index) override;
    void ClearFlags() override { flags.fill(0); }
    void PollInput() override;
    void Think(Entity* entity) override;
    bool Apply(Entity* entity) override;
    ~ActorController() override = default;

    // Sets the flags of a brain's command (after Think has cleared them).
    virtual void MapCommand(std::int32_t command) { (void)command; }
    virtual bool MoveForward(Entity* entity);
    virtual bool MoveBack(Entity* entity);
    virtual bool TurnLeft(Entity* entity);
    virtual bool TurnRight(Entity* entity);
    virtual bool Punch(Entity* entity);
    virtual bool Kick(Entity* entity);
    virtual bool Jump(Entity* entity);

protected:
    bool Has(ControlFlag flag) const { return flags[static_cast<std::size_t>(flag)] != 0; }
    void Raise(ControlFlag flag) { flags[static_cast<std::size_t>(flag)] = 1; }

private:
    static bool IsIndex(std::int32_t i) { return i >= 0 && i < Flag::Count; }

    std::array<std::uint8_t, Flag::Count> flags{};
    InputDevice* input = nullptr;
    std::array<std::int32_t, Flag::Count> keys{};
    BrainBase* source = nullptr;
    std::uint8_t commandDriven = 0;
};
