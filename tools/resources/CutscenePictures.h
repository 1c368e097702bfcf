#pragma once

#include <functional>
#include <vector>

class CutsceneCanvas;

// The drawings of the cutscene boards: square textures of which the top 4:3 part is shown.
constexpr int PictureSize = 256;
constexpr int PictureHeight = 192;

using Picture = std::function<void(CutsceneCanvas&)>;

// Eleven: the story in seven pictures (0 to 6; 5 is 6 in a lightning flash), the monster's
// face, the title with and without its prompt, and a dark frame between pictures.
std::vector<Picture> OpeningPictures();
// Nine pictures of the way to the fortress, each with the keys that go on.
std::vector<Picture> SceneOnePictures();
