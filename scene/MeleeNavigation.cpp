#include "app/vecmath/VectorMath.h"
#include "scene/Entity.h"
#include "scene/MeleeBrain.h"

// The way between the areas of the one map: its ladders and ledges lie at fixed x coordinates,
// and the brain steers by the entity's x towards them.
namespace {

struct Way {
    float direction[3];
    std::int32_t commandWhenFacing;
};

constexpr float PlusX[3] = {1.0f, 0.0f, 0.0f};
constexpr float MinusX[3] = {-1.0f, 0.0f, 0.0f};
constexpr float MinusZ[3] = {0.0f, 0.0f, -1.0f};

Way Toward(const float* direction, std::int32_t command)
{
    return Way{{direction[0], direction[1], direction[2]}, command};
}

// Along +x below low, along -z from low to high (both included), along -x above high.
const float* ThroughLadder(float x, float low, float high)
{
    if (x < low)
        return PlusX;
    if (x <= high)
        return MinusZ;
    return MinusX;
}

// Facing -z the fighter backs down the ladder; elsewhere it walks on.
Way DownLadder(const float* direction)
{
    return Toward(direction, direction == MinusZ ? Command::Back : Command::Forward);
}

bool FindWay(std::int32_t ownArea, bool up, float x, Way& way)
{
    switch (ownArea) {
    case 0:
        if (!up)
            return false;
        way = Toward(ThroughLadder(x, 2250.0f, 2300.0f), Command::Forward);
        return true;
    case 1:
        if (up)
            way = Toward(PlusX, x < 2300.0f ? Command::Forward : Command::JumpForward);
        else
            way = DownLadder(ThroughLadder(x, 2250.0f, 2300.0f));
        return true;
    case 2:
        if (up)
            way = Toward(x < 2950.0f ? PlusX : MinusZ, Command::Forward);
        else
            way = Toward(MinusX, x <= 2400.0f ? Command::JumpForward : Command::Forward);
        return true;
    case 3:
        if (up)
            way = Toward(x <= 2230.0f ? MinusZ : MinusX, Command::Forward);
        else
            way = DownLadder(x < 2950.0f ? PlusX : MinusZ);
        return true;
    case 4:
        if (up)
            return false;
        way = DownLadder(ThroughLadder(x, 2180.0f, 2230.0f));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::int32_t MeleeBrain::Navigate(Entity* entity, std::int32_t cell, std::int32_t targetArea, std::int32_t ownArea)
{
    if (entity->IsAtClimbTop())
        return targetArea > ownArea ? Command::Forward : Command::Back;
    if (cell != 0 || targetArea == ownArea)
        return Command::None;
    Way way{};
    if (!FindWay(ownArea, targetArea > ownArea, entity->GetPosition(0), way))
        return Command::None;
    return SteerAlong(entity, way.direction, way.commandWhenFacing);
}
