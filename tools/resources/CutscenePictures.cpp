/*
 * Supplies the drawings as functions that each paint a canvas when called; nothing is drawn while
 * the lists are built. The helpers at the top paint backdrops, buildings and lettering, and the
 * pictures layer them from back to front, since later shapes cover earlier ones. The position in a
 * list is the variant that shows the picture, so the order matters.
 */
#include "tools/resources/CutscenePictures.h"

#include <cmath>
#include <string>

#include "tools/resources/CutsceneCanvas.h"

namespace {

constexpr int W = PictureSize, H = PictureHeight;
const Rgb Black{8, 8, 12}, Ink{14, 12, 20}, Moon{240, 235, 200}, Blood{200, 20, 20}, Gold{240, 190, 60};

// The fill comes first because the gradient covers only rows 0 to 191, and the canvas starts out
// white. A fixed seed puts the stars in the same places each time, so pictures that share this sky
// match when one replaces another.
void NightSky(CutsceneCanvas& c)
{
    c.Rect(0, 0, W, PictureSize, Black);
    c.VerticalGradient(0, H, {10, 12, 40}, {60, 40, 90});
    c.Stars(90, 110, 7);
    c.Ellipse(200, 36, 16, 16, Moon);
    // An ellipse close to the sky's colour covers part of the moon and leaves a crescent.
    c.Ellipse(208, 31, 14, 14, {14, 16, 44});
}

void Mountains(CutsceneCanvas& c, Rgb color)
{
    c.Shape({{0, 150}, {40, 110}, {70, 135}, {110, 95}, {150, 140}, {190, 105}, {230, 130}, {256, 115}, {256, 192}, {0, 192}}, color);
}

// x is the middle and base the bottom row; the rest grows with scale. At x 128, base 150 and scale
// 1 the left tower covers columns 100 to 115 with its top at row 75, the right one columns 136 to
// 153 with its top at row 55.
void Fortress(CutsceneCanvas& c, float x, float base, float scale, Rgb color)
{
    const float s = scale;
    c.Shape({{x - 40 * s, base}, {x - 30 * s, base - 40 * s}, {x + 30 * s, base - 40 * s}, {x + 45 * s, base}}, color);
    c.Rect(static_cast<int>(x - 28 * s), static_cast<int>(base - 75 * s), static_cast<int>(x - 12 * s),
           static_cast<int>(base - 38 * s), color);
    c.Rect(static_cast<int>(x + 8 * s), static_cast<int>(base - 95 * s), static_cast<int>(x + 26 * s),
           static_cast<int>(base - 38 * s), color);
    for (float tx : {x - 28 * s, x + 8 * s}) {
        const float top = tx < x ? base - 75 * s : base - 95 * s;
        for (int i = 0; i < 3; ++i)
            c.Rect(static_cast<int>(tx + i * 6 * s), static_cast<int>(top - 5 * s), static_cast<int>(tx + i * 6 * s + 4 * s),
                   static_cast<int>(top), color);
    }
    c.Rect(static_cast<int>(x + 14 * s), static_cast<int>(base - 80 * s), static_cast<int>(x + 19 * s),
           static_cast<int>(base - 72 * s), Gold);
}

void Ground(CutsceneCanvas& c, int y, Rgb color)
{
    c.Rect(0, y, W, H, color);
}

// Goes down in steps of 16 rows, 7 left then 9 right. From x 170 and rows 0 to 50 it passes 163,
// 172 and 165 and ends at 174, row 64: the last step may run past y1.
void Bolt(CutsceneCanvas& c, float x, float y0, float y1)
{
    float px = x, py = y0;
    int i = 0;
    while (py < y1) {
        const float nx = px + ((i++ % 2) ? 9.0f : -7.0f), ny = py + 16;
        c.Line(px, py, nx, ny, 3, {255, 255, 230});
        px = nx;
        py = ny;
    }
}

void MonsterEyes(CutsceneCanvas& c, float cx, float cy, float size)
{
    // The side mirrors one eye about cx. With cx 128 and size 40 the inner corners fall at 112 and
    // 144 and the outer ones at 64 and 192, 14 rows higher.
    for (float side : {-1.0f, 1.0f}) {
        c.Shape({{cx + side * 0.4f * size, cy}, {cx + side * 1.6f * size, cy - 0.35f * size},
                 {cx + side * 1.5f * size, cy + 0.25f * size}},
                {255, 210, 40});
        c.Ellipse(cx + side * 1.05f * size, cy - 0.05f * size, 0.12f * size, 0.2f * size, {200, 30, 0});
    }
}

// Centres the line: "PRESS ENTER" at scale 2 is 130 wide and starts at (256 - 130) / 2 = 63.
void Prompt(CutsceneCanvas& c, const std::string& text, int y, int scale, Rgb color)
{
    c.Text(text, (W - CutsceneCanvas::TextWidth(text, scale)) / 2, y, scale, color);
}

void Title(CutsceneCanvas& c)
{
    c.Rect(0, 0, W, PictureSize, Black);
    c.VerticalGradient(0, H, {40, 6, 10}, {150, 40, 20});
    c.Ellipse(128, 92, 58, 58, {230, 90, 30});
    c.Ellipse(128, 92, 50, 50, {250, 150, 50});
    Fortress(c, 128, 150, 1.0f, Ink);
    Ground(c, 150, Ink);
    // The ground has the figure's colour, so the legs merge into it below row 150.
    DrawFigure(c, 70, 172, 56, {-35, 30, 14, -14}, Ink);
}

// Called last, so the bar covers whatever was drawn on the bottom 16 rows. The text is 149 texels
// wide at scale 1; at 2 it would need 298 of 256.
void SceneKeys(CutsceneCanvas& c)
{
    c.Rect(0, H - 16, W, H, {0, 0, 0});
    Prompt(c, "U / I: NEXT   ENTER: SKIP", H - 12, 1, {220, 220, 220});
}

void Dusk(CutsceneCanvas& c)
{
    c.Rect(0, 0, W, PictureSize, Black);
    c.VerticalGradient(0, H, {60, 40, 90}, {230, 130, 70});
}

}  // namespace

std::vector<Picture> OpeningPictures()
{
    // Sized up front so that the entries can be filled out of order.
    std::vector<Picture> pictures(11);
    pictures[0] = [](CutsceneCanvas& c) {
        NightSky(c);
        Mountains(c, {25, 22, 45});
    };
    pictures[1] = [](CutsceneCanvas& c) {
        NightSky(c);
        Mountains(c, {25, 22, 45});
        Fortress(c, 150, 120, 0.8f, Ink);
    };
    pictures[2] = [](CutsceneCanvas& c) {
        NightSky(c);
        // Tinting before the mountains brightens the sky alone; the dark shapes added later stand
        // out against it.
        c.Tint(1.6f, {40, 40, 60});
        Mountains(c, {40, 36, 70});
        Fortress(c, 150, 120, 0.8f, Ink);
        Bolt(c, 170, 0, 50);
    };
    pictures[3] = [](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        MonsterEyes(c, 128, 96, 40);
    };
    pictures[4] = [](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        c.VerticalGradient(0, H, {90, 0, 10}, {200, 40, 20});
        DrawFigure(c, 128, 200, 190, {-110, 110, 14, -14, true}, Ink);
        MonsterEyes(c, 128, 56, 9);
    };
    pictures[6] = [](CutsceneCanvas& c) {
        Title(c);
        Prompt(c, "PRESS ENTER", 176, 1, {240, 220, 200});
    };
    // Captures a copy of the list, because the local one is gone when the picture is drawn. The
    // copy is taken here, so picture 6 has to be set before this line, or the call would find an
    // empty function and throw.
    pictures[5] = [pictures](CutsceneCanvas& c) {
        pictures[6](c);
        c.Tint(0.6f, {150, 150, 170});
    };
    pictures[7] = [](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, {40, 0, 6});
        c.Ellipse(128, 100, 110, 90, {70, 20, 50});
        MonsterEyes(c, 128, 70, 34);
        c.Ellipse(128, 140, 50, 22, {20, 0, 8});
        for (int i = 0; i < 6; ++i) {
            const float x = 92 + static_cast<float>(i) * 14.5f;
            c.Shape({{x, 122}, {x + 8, 122}, {x + 4, 140}}, {240, 235, 210});
        }
    };
    pictures[8] = [](CutsceneCanvas& c) {
        Title(c);
        Prompt(c, "PRESS ENTER", 170, 2, {255, 240, 200});
    };
    pictures[9] = [](CutsceneCanvas& c) { Title(c); };
    pictures[10] = [](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        c.Ellipse(128, 96, 60, 40, {16, 14, 22});
    };
    return pictures;
}

std::vector<Picture> SceneOnePictures()
{
    std::vector<Picture> pictures;
    // The road to the fortress.
    pictures.push_back([](CutsceneCanvas& c) {
        Dusk(c);
        Mountains(c, {80, 50, 70});
        Fortress(c, 190, 120, 0.6f, {50, 30, 50});
        c.Shape({{110, 192}, {150, 192}, {132, 120}, {126, 120}}, {150, 110, 80});
        Ground(c, 120, {60, 80, 50});
        c.Shape({{100, 192}, {160, 192}, {131, 120}, {127, 120}}, {150, 120, 90});
        DrawFigure(c, 122, 180, 50, {-20, 20, 20, -20}, Ink);
        SceneKeys(c);
    });
    // Guards at the gate.
    pictures.push_back([](CutsceneCanvas& c) {
        Dusk(c);
        Fortress(c, 128, 165, 1.6f, {60, 40, 55});
        c.Rect(108, 120, 150, 165, {20, 10, 15});
        Ground(c, 165, {70, 60, 50});
        for (float x : {80.0f, 176.0f})
            DrawFigure(c, x, 170, 46, {0, 0, 6, -6}, {90, 20, 25});
        SceneKeys(c);
    });
    // They charge.
    pictures.push_back([](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        c.VerticalGradient(0, H, {120, 30, 30}, {230, 120, 60});
        Ground(c, 160, {70, 40, 30});
        for (int i = 0; i < 3; ++i)
            DrawFigure(c, 60 + 70.0f * static_cast<float>(i), 170 - 4.0f * static_cast<float>(i % 2), 70,
                       {-70, 60, 30, -25}, {60, 10, 15});
        SceneKeys(c);
    });
    // A blow lands.
    pictures.push_back([](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, {250, 220, 60});
        std::vector<std::pair<float, float>> star;
        // Points every 15 degrees, alternately 85 and 40 from the centre, make twelve spikes. With
        // the height cut to 0.9 the star spans about rows 15 to 169 and stays clear of the key bar
        // at 176.
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 12, r = i % 2 ? 40.0f : 85.0f;
            star.push_back({128 + r * std::cos(a), 92 + r * std::sin(a) * 0.9f});
        }
        c.Shape(star, {240, 60, 30});
        c.Text("POW!", 128 - CutsceneCanvas::TextWidth("POW!", 4) / 2, 78, 4, {255, 255, 255});
        SceneKeys(c);
    });
    // Up the cliff.
    pictures.push_back([](CutsceneCanvas& c) {
        Dusk(c);
        c.Rect(60, 0, 200, H, {90, 80, 75});
        for (int y = 0; y < H; y += 16)
            c.Rect(60, y, 200, y + 1, {60, 55, 50});
        c.Rect(112, 0, 116, H, {110, 70, 30});
        c.Rect(140, 0, 144, H, {110, 70, 30});
        for (int y = 6; y < H; y += 14)
            c.Rect(112, y, 144, y + 3, {140, 90, 40});
        DrawFigure(c, 128, 130, 60, {-160, 150, -20, 30}, Ink);
        SceneKeys(c);
    });
    // A door slides open.
    pictures.push_back([](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, {70, 65, 60});
        c.Rect(78, 30, 178, 176, {120, 115, 105});
        c.Rect(88, 40, 168, 176, {250, 230, 160});
        // The leaves go over the lit opening and leave 40 columns free for the figure between
        // them.
        c.Rect(88, 40, 108, 176, {90, 110, 130});
        c.Rect(148, 40, 168, 176, {90, 110, 130});
        DrawFigure(c, 128, 176, 70, {-30, 30, 6, -6}, {60, 10, 15});
        Ground(c, 176, {50, 45, 40});
        SceneKeys(c);
    });
    // A shadow looms.
    pictures.push_back([](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        c.VerticalGradient(0, H, {50, 20, 40}, {120, 60, 70});
        DrawFigure(c, 150, 240, 240, {-120, 120, 10, -10, true}, {30, 8, 20});
        MonsterEyes(c, 150, 68, 10);
        DrawFigure(c, 70, 180, 50, {-40, 40, 10, -10}, {0, 0, 0});
        // Drawn after both figures: it hides the large one's legs below row 180, where the small
        // one's feet stand.
        Ground(c, 180, {20, 10, 15});
        SceneKeys(c);
    });
    // Ready.
    pictures.push_back([](CutsceneCanvas& c) {
        c.Rect(0, 0, W, PictureSize, Black);
        c.VerticalGradient(0, H, {150, 20, 20}, {250, 160, 60});
        Ground(c, 170, {40, 20, 20});
        DrawFigure(c, 128, 178, 120, {-130, 130, 18, -18}, Ink);
        SceneKeys(c);
    });
    // To the top.
    pictures.push_back([](CutsceneCanvas& c) {
        NightSky(c);
        Fortress(c, 128, 176, 1.7f, Ink);
        // Comes after the fortress, whose right tower would otherwise hide part of the arrow's
        // head.
        c.Shape({{118, 60}, {138, 60}, {138, 30}, {150, 30}, {128, 8}, {106, 30}, {118, 30}}, Gold);
        SceneKeys(c);
    });
    return pictures;
}
