#pragma once

#include <cstdint>
#include <memory>

// One timed key pose of an action state: reach the animation's key frame in reachMs, then
// hold it for holdMs. For objects drawn from polygon variants the key frame picks the variant.
class ActionStep {
public:
    // By animation name: animation stays -1 (nothing looks the name up later).
    ActionStep(const char* animationName, std::int32_t keyFrame, std::int32_t reachMs, std::int32_t holdMs);
    // By animation index: no name.
    ActionStep(std::int32_t animation, std::int32_t keyFrame, std::int32_t reachMs, std::int32_t holdMs);
    ActionStep(const ActionStep&) = delete;
    ActionStep& operator=(const ActionStep&) = delete;

    // Replaces the name by a copy of the text (null: no name).
    void SetName(const char* text);
    const char* GetName() const { return animationName.get(); }
    void SetAnimation(std::int32_t value) { animation = value; }
    void SetKeyFrame(std::int32_t value) { keyFrame = value; }
    void SetReachMs(std::int32_t value) { reachMs = value; }
    void SetHoldMs(std::int32_t value) { holdMs = value; }
    std::int32_t GetAnimation() const { return animation; }
    std::int32_t GetKeyFrame() const { return keyFrame; }
    std::int32_t GetReachMs() const { return reachMs; }
    std::int32_t GetHoldMs() const { return holdMs; }

private:
    std::unique_ptr<char[]> animationName;
    std::int32_t animation = -1;
    std::int32_t keyFrame = 0;
    std::int32_t reachMs = 0;
    std::int32_t holdMs = 0;
};
