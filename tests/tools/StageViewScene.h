#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MissionTables.h"
#include "platform/GlContext.h"
#include "render/TexturedRenderer.h"
#include "tests/render/PngFile.h"
#include "tests/render/ShotWindow.h"
#include "tests/support/TestWindow.h"
#include "tests/tools/StageFollowScenario.h"

// A gameplay section's start drawn by the game's renderer from the follow camera: the map, the
// mission's fighters at their placements and the camera-follow brain driving the camera body.
class StageViewScene : public StageFollowScenario {
protected:
    static constexpr int Width = 640, Height = 480;

    StageViewScene() { UseFighterModels(); }
    ~StageViewScene() override
    {
        delete renderer;
        if (map)
            toolkit.DestroySceneObject(map);
        if (mapModel)
            toolkit.ReleaseModel(mapModel);
    }

    // The window, the renderer and the map; false (with a failure) when GL is missing.
    bool OpenView()
    {
        static WindowHandle window = OpenTestWindow("stage view", Width, Height);
        if (!window)
            return false;
        renderer = new TexturedRenderer(window, Width, Height, &camera);
        if (!renderer->HasContext())
            return false;
        const std::string path = StageResourceRoot() + "/resource/model/Map1.mdl";
        mapModel = ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
        map = ModelFacade::Instance()->NewSceneObject(mapModel, 0);
        toolkit.InstanceMesh(map);
        objects[2] = map;
        return true;
    }

    // The section's fighters at their placements (the player key 3), the camera at rest
    // behind the player.
    void PlaceSection(int section)
    {
        for (const Placement& p : Placements()) {
            if (p.section != section)
                continue;
            const float* at = p.position;
            Actor& fighter = p.key == 3 ? AddPlayer(at[0], at[1], at[2], FacingOf(p.forward), p.area)
                                        : AddEnemy(at[0], at[1], at[2], FacingOf(p.forward), p.area);
            objects[p.key] = &fighter;
            if (p.key == 3)
                player = &fighter;
        }
        TargetEachOther();
        renderer->LoadSceneTextures(objects);
        viewer.SetTarget(player);
        viewer.LookAt(player->GetPosition(0) - 300, player->GetPosition(1) + 300, player->GetPosition(2) + 300,
                      player->GetPosition(0), player->GetPosition(1), player->GetPosition(2));
    }

    // One gameplay frame stepped, the follow camera with it; not drawn.
    void StepFrame()
    {
        Frame();
        ViewerFrame();
    }

    // One gameplay frame drawn; saved under the build's screenshots when `shot` names a file.
    void DrawnFrame(const std::string& shot = {})
    {
        StepFrame();
        std::vector<std::uint8_t> pixels;
        if (!shot.empty())
            CaptureOnSwap(pixels, Width, Height);
        renderer->RenderFrame(&viewer, &objects, nullptr);
        if (!shot.empty()) {
            platform::SetSwapObserver({});
            EXPECT_TRUE(WritePng(StageResourceRoot() + "/screenshots/" + shot + ".png", Width, Height, pixels));
        }
    }

    TexturedRenderer* renderer = nullptr;
    Model* mapModel = nullptr;
    SceneObject* map = nullptr;
    Actor* player = nullptr;
    ObjectMap objects;
};
