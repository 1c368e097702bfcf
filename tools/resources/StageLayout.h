#pragma once

// The stage's numbers, shared by its collision pieces and its visible mesh. Plan rectangles run
// over x and z; floors are heights. Five levels:
//   L0 the ground (floor 0), L1 a ledge behind it (500), L2 a step up from L1 (550) running
//   east, L3 a gallery above the back of L2 (1050), L4 a plateau behind L3 (1300) whose front
//   edge over L3 is walled but where the third ladder arrives, and whose east wing reaches
//   forward for the ending.
// Three ladders (climb faces facing +z): sp00_l L0 -> L1, sp02_l L2 -> L3, sp03_l L3 -> L4.
namespace StageLayout {

struct Rect {
    float x0, x1, z0, z1;
};

struct Ladder {
    float x0, x1;  // width of the climb face
    float z;       // the climb face's plane; climbers stand on its +z side
    float bottom, top;
};

// How far the ladders' top and bottom faces reach forward from the climb face.
constexpr float LadderDepth = 60;
// Walls stand this high above their floor. A fighter knocked back in mid-jump flies up to about
// 200 above its standing height, and its wall probe sits 36 below its centre; on the ground, a
// fighter knocked up in a crowd is also pushed by the others' bodies. Walls the follow camera
// (300 up and 300 behind) looks over at a fighter close behind them are railings, and its own
// probe, 300 above the floor, passes over them. The ground's walls also reach below the floor.
constexpr float GroundWallHeight = 240;
constexpr float GroundWallFooting = 60;
constexpr float UpperWallHeight = 240;
constexpr float CageHeight = 240;
// The back walls of L1 and L2 stand against the cliff under L3 and L4 and reach up it: a body
// knocked down in mid-jump over these levels flies higher than their brick walls, and the
// stage has nothing behind them to land on.
constexpr float CliffWallTop = 1000;

constexpr float Floor0 = 0, Floor1 = 500, Floor2 = 550, Floor3 = 1050, Floor4 = 1300;

// The walls hold a fighter's centre 30 off; a pose reaches about 72 from it (knocked down in the
// air, arms and legs out). The ground's drawn walls and cliffs stand this far beyond its
// collision walls (more than the pose's reach less the 30, as crowds press bodies closer), so
// that no limb shows through them.
constexpr float WallClearance = 60;
// Walls the follow camera looks over (the west and front of each level, the ladders' cages) are
// drawn as kerbs this high; their collision walls keep their height.
constexpr float KerbHeight = 25;

// The ground's collision walls: wide to the west and the front, the follow camera's side, so
// that the first fights have room there.
// The back one stands the clearance in front of the cliff's face at z 0, the east one in front
// of the plateau's east wing at x 3010.
constexpr Rect Level0{-200, 3010 - WallClearance, WallClearance, 500};
// The ground's floor and its areas reach out to its drawn walls; the climb face of sp00_l
// stands in the drawn back wall, in a nook of the collision wall.
constexpr Rect Ground0{Level0.x0 - WallClearance, Level0.x1 + WallClearance, Level0.z0 - WallClearance,
                       Level0.z1 + WallClearance};
constexpr float NookX0 = 2180, NookX1 = 2370;
// Behind the nook the cliff stands back by the clearance, beside it too.
constexpr Rect Alcove{NookX0 - WallClearance, NookX1 + WallClearance, Ground0.z0 - WallClearance, Ground0.z0};
constexpr Rect Level1{2100, 2350, -320, 0};
// The cliff behind L1 and L2 stands back from their collision walls by the clearance, under
// L3's floor.
constexpr float DrawnCliffZ = Level1.z0 - WallClearance;
constexpr Rect Level2{2350, 3010, -320, 0};
constexpr Rect Level3{2150, 3010, -350, -258};
// L3's west kerb, its front kerb over L2 and the plateau's face behind it (under the lip of L4's
// floor) stand back from its collision walls by the clearance.
constexpr Rect DrawnLevel3{Level3.x0 - WallClearance, Level3.x1, Level3.z0 - WallClearance,
                           Level3.z1 + WallClearance};
constexpr Rect Level4West{2150, 3010, -900, -350};
constexpr Rect Level4East{3010, 3600, -900, 200};
// L0's two areas split at the first clear point.
constexpr float Level0Split = 1500;

constexpr Ladder Ladder00{2240, 2310, 0, Floor0, Floor1};
constexpr Ladder Ladder02{2940, 3010, -258, Floor2, Floor3};
constexpr Ladder Ladder03{2170, 2240, -350, Floor3, Floor4};

// Tops of the areas' volumes. The ground's areas end at L1's floor and sp02_a2 at L3's: the
// cages round the tops of sp00_l and sp02_l stand above them, so a body thrown up in a cage is
// not handed to the area below, whose list holds none of the cage's walls.
constexpr float Area0Top = Floor1, Area1Top = 800, Area2Top = 1000, Area3Top = 1500, Area4Top = 1700;
// sp02_a2: the space over L2 in front of L3, a way down into area 2 from the upper lists.
constexpr Rect Level2Front{2350, 3010, -258, 0};
constexpr float Level2FrontTop = Floor3;

// Areas and the solid that no way leads to: closed boxes far west of the stage.
constexpr float InertX0 = -5000, InertX1 = -4900;

}  // namespace StageLayout
