#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

class CameraBody;
class SceneObject;
class TexturedRenderer;

// Reads what a finished frame shows, on the presenting thread just before the swap: where the
// player stands in the window, and (for the frames kept as screenshots) the picture itself and
// the player's own silhouette, drawn alone over an empty frame.
class FrameProbe {
public:
    struct Projection {
        bool known = false;
        bool inside = false;  // in front of the eye and within the window
        float x = 0.0f, y = 0.0f;  // window position, origin bottom left
    };
    struct Picture {
        int colours = 0;        // distinct colours outside the frame-rate text's box
        int playerPixels = -1;  // pixels the player alone covers; -1 when not measured
        int playerShown = -1;   // ... of which the frame itself shows the player (same depth)
        int shadowPixels = 0;   // pixels the shadow volumes marked in the stencil buffer
        int shadowEdges = 0;    // marked pixels with an unmarked one a few pixels to their right
        int darkerEdges = 0;    // ... of which the marked one is clearly the darker
    };

    FrameProbe(TexturedRenderer& renderer, int width, int height) : renderer(renderer), width(width), height(height) {}

    // The window position of a world point, through the view the renderer applies.
    Projection Project(CameraBody* viewer, const std::array<float, 3>& point) const;
    // Writes the frame as a PNG and judges it; with a player, measures its silhouette too
    // (which leaves the back buffer holding that pass).
    Picture Shoot(const std::filesystem::path& file, CameraBody* viewer, SceneObject* player);
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int CountColoursOutsideFrameRateText(const std::vector<std::uint8_t>& rgba) const;
    void MeasureShadows(const std::vector<std::uint8_t>& rgba, Picture& picture) const;
    int PlayerSilhouette(CameraBody* viewer, SceneObject* player, const std::vector<float>& frameDepth, int& shown);

    TexturedRenderer& renderer;
    int width;
    int height;
};
