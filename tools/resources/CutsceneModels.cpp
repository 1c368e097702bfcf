/*
 * Builds a flat picture board as model data: one quad per drawing, all in the same place and
 * gathered in a single switch, with a fixed frame around them. BuildBoard paints each drawing on
 * its own canvas, turns it into a texture and adds its quad, then AddFrame adds the surround.
 * Parts that never change are switches with an empty variant list. The order of the pictures is
 * the order of the variants.
 */
#include "tools/resources/CutsceneModels.h"

#include <functional>
#include <string>
#include <vector>

#include "tools/resources/CutsceneCanvas.h"
#include "tools/resources/CutscenePictures.h"
#include "tools/resources/DoorModels.h"

namespace {

// The picture is 84 by 63, the same 4:3 as the 256 by 192 texels shown on it, so drawings aren't
// stretched.
constexpr float HalfWidth = 42, HalfHeight = 31.5f, Border = 3, Depth = 4;

TextureData FrameTexture(const std::string& prefix)
{
    CutsceneCanvas canvas(16, 16);
    canvas.VerticalGradient(0, 16, {150, 110, 50}, {90, 60, 25});
    canvas.Rect(0, 7, 16, 8, {60, 40, 15});
    return canvas.Texture(prefix + "_frame");
}

void AddFrame(ModelData& model, std::int32_t texture)
{
    const float x0 = -HalfWidth - Border, x1 = HalfWidth + Border, y0 = -HalfHeight - Border, y1 = HalfHeight + Border;
    const float front = 1, back = -Depth;
    // Four strips round the picture, slightly in front of it.
    model.AddSwitch(AddFacingQuad(model, x0, y0, x1, -HalfHeight, front, texture), {});
    model.AddSwitch(AddFacingQuad(model, x0, HalfHeight, x1, y1, front, texture), {});
    model.AddSwitch(AddFacingQuad(model, x0, -HalfHeight, -HalfWidth, HalfHeight, front, texture), {});
    model.AddSwitch(AddFacingQuad(model, HalfWidth, -HalfHeight, x1, HalfHeight, front, texture), {});
    // The board's edges and back, for the camera that circles it.
    model.AddSwitch(AddQuad(model, {{x1, y0, front, 0, 1}, {x1, y0, back, 1, 1}, {x1, y1, back, 1, 0}, {x1, y1, front, 0, 0}}, texture), {});
    model.AddSwitch(AddQuad(model, {{x0, y0, back, 0, 1}, {x0, y0, front, 1, 1}, {x0, y1, front, 1, 0}, {x0, y1, back, 0, 0}}, texture), {});
    model.AddSwitch(AddQuad(model, {{x0, y1, front, 0, 1}, {x1, y1, front, 1, 1}, {x1, y1, back, 1, 0}, {x0, y1, back, 0, 0}}, texture), {});
    model.AddSwitch(AddQuad(model, {{x0, y0, back, 0, 1}, {x1, y0, back, 1, 1}, {x1, y0, front, 1, 0}, {x0, y0, front, 0, 0}}, texture), {});
    // Turned round, so that the board also has a face towards a camera behind it.
    model.AddSwitch(AddFacingQuad(model, x0, y0, x1, y1, back, texture, 0, 0, 1, 1, true), {});
}

ModelData BuildBoard(const std::string& prefix, const std::vector<std::function<void(CutsceneCanvas&)>>& pictures)
{
    ModelData model;
    std::vector<std::int32_t> variants;
    // 192 / 256 = 0.75, the share of the square texture's height that holds the drawing; the
    // quad's lower edge stops there.
    const float used = static_cast<float>(PictureHeight) / PictureSize;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        CutsceneCanvas canvas(PictureSize, PictureSize);
        pictures[k](canvas);
        const TextureData picture = canvas.Texture(prefix + "_" + std::to_string(k));
        const std::int32_t texture = model.AddTexture(picture.name, picture.width, picture.height, picture.pixels);
        variants.push_back(AddFacingQuad(model, -HalfWidth, -HalfHeight, HalfWidth, HalfHeight, 0, texture, 0, 0, 1, used));
    }
    // The first picture doubles as the base polygon, so the list must not be empty.
    model.AddSwitch(variants.front(), variants);
    const TextureData frame = FrameTexture(prefix);
    AddFrame(model, model.AddTexture(frame.name, frame.width, frame.height, frame.pixels));
    return model;
}

}  // namespace

ModelData BuildOpening()
{
    return BuildBoard("opening", OpeningPictures());
}

ModelData BuildSceneOne()
{
    return BuildBoard("scene1", SceneOnePictures());
}
