#include "game/GameTypes.h"

#include "app/factory/ObjectTracker.h"

void RegisterGameTypes(ObjectTracker& factory)
{
    (void)factory;
}
