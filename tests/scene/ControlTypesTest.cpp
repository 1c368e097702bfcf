/*
 * Makes the controllers and brains through the two facades over one factory and follows the live
 * count to see who destroys what. Services fetched with Get are cached and belong to the engine
 * facade, while objects made with New are handed back by the caller through Destroy.
 */
#include <gtest/gtest.h>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "scene/CameraFollowBrain.h"
#include "scene/CommandedFighterController.h"
#include "scene/ControlTypes.h"
#include "scene/FighterController.h"
#include "scene/FreeMoveController.h"
#include "scene/MeleeBrain.h"

namespace {

TEST(ControlTypes, FacadesMakeEveryControllerAndBrain)
{
    GameObjectFactory factory;
    RegisterControlTypes(factory);
    ModelFacade models;
    models.SetFactory(&factory);
    {
        // The inner scope ends the engine facade while the factory is still alive, so the count
        // can be read after its cleanup.
        EngineFacade engine;
        engine.SetFactory(&factory);
        FreeMoveController* freeMove = engine.GetFreeMoveController();
        CameraFollowBrain* follow = engine.GetCameraFollowBrain();
        ASSERT_NE(freeMove, nullptr);
        ASSERT_NE(follow, nullptr);
        // A second request returns the cached object, so it adds nothing to the count of 5 below.
        EXPECT_EQ(engine.GetFreeMoveController(), freeMove);
        // The engine thread's wiring.
        freeMove->SetCommandSource(follow);
        EXPECT_EQ(freeMove->GetCommandSource(), follow);

        FighterController* player = models.NewFighterController();
        CommandedFighterController* enemies = models.NewCommandedFighterController();
        MeleeBrain* melee = models.NewMeleeBrain();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(enemies, nullptr);
        ASSERT_NE(melee, nullptr);
        EXPECT_EQ(factory.LiveCount(), 5u);
        // Destroying through a base pointer must still find the right object in the factory.
        ActorControllerBase* asBase = enemies;
        models.Destroy(asBase);
        models.Destroy(player);
        BrainBase* brain = melee;
        models.Destroy(brain);
        // The three objects from New are gone, and the two cached services remain.
        EXPECT_EQ(factory.LiveCount(), 2u);
    }
    EXPECT_EQ(factory.LiveCount(), 0u) << "the engine facade destroys its cached services";
}

}  // namespace
