// The synthetic world of game_fixture.h with the hazards switched on: built-in
// tables, rock buffers, dead-end twins, marsh and broken paths, and pictures
// whose colours tell which frame was drawn.
#pragma once
#include <utility>
#include <vector>

#include "data/tables.h"
#include "game/marsh.h"
#include "game/random_draw.h"
#include "game_fixture.h"
#include "hazards/bomb_damage.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"

namespace ralvo::testing {

// Marsh and broken path ids have fixed roles in the game; the synthetic set's own
// paths 10..12 are replaced by broken paths here.
enum HazardPath : int16_t {
    kPBrokenStraight = 10,  // crash dot at 30
    kPBrokenCurve15 = 11,
    kPBrokenCurve16 = 12,
    kPMarshStraight = 14,   // collapse dot at 60
    kPMarshCurve15 = 15,    // leaves through side entry + 3; collapse dot at 60
    kPMarshCurve16 = 16,    // leaves through side entry + 1; collapse dot at 60
};

enum HazardCell : int16_t {
    kCMarshEW = 40,     // marsh straight east-west (sides 0 and 2)
    kCMarshCross = 41,  // marsh crossing
    kCMarshCorner = 42, // curves through the north-east corner (15 from side 0, 16 from side 3),
                        // and through the south-east corner (16 from side 0, 15 from side 1)
    kCAllPaths = 43,    // every side lists paths 1, 4, 5 and 14
};

constexpr Rgb RockColour(int frame) { return MakeRgb(240, frame, 1); }
constexpr Rgb PlaneColour(int frame) { return MakeRgb(241, frame, 1); }
constexpr Rgb BombColour(int frame) { return MakeRgb(242, frame, 1); }
constexpr Rgb FallColour(int frame) { return MakeRgb(243, frame, 1); }

// A generator whose next draws Int(u * n) (single precision) give the wanted values,
// found by trying seeds; the test then reads its expectations off the rules alone.
inline Rng RngGiving(const std::vector<std::pair<int32_t, int32_t>>& draws) {
    for (uint64_t seed = 1;; ++seed) {
        Rng r(seed);
        Rng probe = r;
        bool ok = true;
        for (const auto& [n, want] : draws)
            if (IntSingle(probe.Uniform(), n) != want) {
                ok = false;
                break;
            }
        if (ok) return r;
    }
}

class HazardTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        FillBuiltInTables(g.tables);
        for (Image& save : g.screen.RSavePic) save.Reset(21, 21);
        g.screen.Fig.RockPic = Strip(21, 21, 5, RockColour);
        g.screen.Fig.PlanePic = Strip(41, 41, 2, PlaneColour);
        g.screen.Fig.BombPic = Strip(31, 31, 3, BombColour);
        g.screen.Fig.FallPic = Strip(40, 40, 7, FallColour);

        auto& P = g.tables.PathDim;
        P[kPBrokenStraight] = MakePath(kPBrokenStraight, -1, 31);
        P[kPBrokenStraight].Dot[30].Flag = kDotCrash;
        P[kPBrokenCurve15] = MakePath(kPBrokenCurve15, -1, 31);
        P[kPBrokenCurve15].Dot[30].Flag = kDotCrash;
        P[kPBrokenCurve16] = MakePath(kPBrokenCurve16, -1, 31);
        P[kPBrokenCurve16].Dot[30].Flag = kDotCrash;
        P[kPMarshStraight] = MakePath(kPMarshStraight, 2, 81);
        P[kPMarshCurve15] = MakePath(kPMarshCurve15, 3, 81, -1);
        P[kPMarshCurve16] = MakePath(kPMarshCurve16, 1, 81, +1);
        for (int16_t id : {kPMarshStraight, kPMarshCurve15, kPMarshCurve16}) P[id].Dot[60].Flag = kDotCollapse;
        g.tables.NumPathDim = kFilePaths;
        g.tables.NumPathDim = BuildDeadEndPaths(g.tables.PathDim);

        auto& C = g.tables.CellDim;
        C[kCMarshEW] = MakeCell(kCMarshEW, kAttrMarshEW, {{0, 0, kPMarshStraight}, {2, 0, kPMarshStraight}});
        C[kCMarshCross] = MakeCell(kCMarshCross, kAttrMarshEW | kAttrMarshNS,
                                   {{0, 0, kPMarshStraight}, {1, 0, kPMarshStraight}, {2, 0, kPMarshStraight},
                                    {3, 0, kPMarshStraight}});
        C[kCMarshCorner] = MakeCell(kCMarshCorner, 0,
                                    {{0, 0, kPMarshCurve15}, {3, 0, kPMarshCurve16},
                                     {0, 1, kPMarshCurve16}, {1, 0, kPMarshCurve15}});
        C[kCAllPaths] = MakeCell(kCAllPaths, 0, {});
        for (auto& side : C[kCAllPaths].PathType) {
            side[0] = kPStraight;
            side[1] = 4;
            side[2] = 5;
            side[3] = kPMarshStraight;
        }

        // Vehicle dots 0: the vehicle stands still unless a test moves it; plane and rocks 1 per step.
        g.tables.SpeedParam[0] = ParamRow{0, 2, 0, 1, 1};
        ClearBoard();
        Put(0, 5, kCStart, 2);
        BeginRunning();
    }

    // One movement step, then the board as it is under the sprites.
    void StepAndLook() {
        MoveStep(g);
        EraseSprites(g.hazards, g.run, g.screen);
    }
};

}  // namespace ralvo::testing
