#include <gtest/gtest.h>

#include "extras/debug_commands.h"
#include "hazard_fixture.h"

namespace ralvo::testing {
namespace {

using Planes = HazardTest;

TEST_F(Planes, TakeOffPositionsOnAnEightBySixBoard) {
    // A = 5 columns and B = 4 rows to choose from: r = 0..3 a side edge, 4..8 the top edge.
    const int16_t rightX[9] = {-1, -1, -1, -1, 0, 1, 2, 3, 4};
    const int16_t leftX[9] = {8, 8, 8, 8, 7, 6, 5, 4, 3};
    const int16_t y[9] = {-1, 0, 1, 2, -1, -1, -1, -1, -1};
    for (int mode = 1; mode <= 2; ++mode) {
        for (int r = 0; r < 9; ++r) {
            g.hazards.PlaneMode = 0;
            g.hazards.BombGoOn = kTrue;
            g.rng = RngGiving({{2, mode - 1}, {2, r % 2}, {9, r}});
            TakeOff(g);
            EXPECT_EQ(g.hazards.PlaneMode, mode);
            EXPECT_EQ(g.hazards.FlyMiddle, r % 2);
            EXPECT_EQ(g.hazards.CurFlyX, mode == 1 ? rightX[r] : leftX[r]) << "mode " << mode << " r " << r;
            EXPECT_EQ(g.hazards.CurFlyY, y[r]) << "mode " << mode << " r " << r;
            EXPECT_EQ(g.hazards.CurFlyDot, 0);
            EXPECT_EQ(g.hazards.BombGoOn, kFalse);
            EraseSprites(g.hazards, g.run, g.screen);
        }
    }
}

TEST_F(Planes, FlyOnePixelADotContinuouslyAcrossBoxBorders) {
    // Launched in box (3, 1), whose corner is (263, 91). The sprite's corner starts 20 above
    // the box and 20 left of the line's start: the box corner (diagonal, right), the far
    // corner (diagonal, left: 81 - 1 - 20 = 60) or the top edge's middle (border: 41 - 20 = 21
    // right, (120 Mod 81) - 20 = 19 left). It is gone on entering column 9 / -2 or row 7.
    const struct {
        int16_t mode, middle;
        int startX, stepX, goneAt;
    } cases[] = {
        {1, 0, 263 - 20, 1, 6 * 81},       // row 7 and column 9 at the same dot
        {2, 0, 263 + 60, -1, 5 * 81},      // column -2 after five boxes
        {1, 1, 263 + 21, 1, 40 + 5 * 81},  // the column turns at dot 40 of each row
        {2, 1, 263 + 19, -1, 40 + 4 * 81},
    };
    for (const auto& c : cases) {
        LaunchPlane(g, 3, 1, c.mode, c.middle);
        for (int t = 1; t <= c.goneAt; ++t) {
            PlaneStep(g);
            if (t < c.goneAt) {
                ASSERT_EQ(g.hazards.PlaneX, c.startX + c.stepX * t) << c.mode << c.middle << " t=" << t;
                ASSERT_EQ(g.hazards.PlaneY, 91 - 20 + t) << c.mode << c.middle << " t=" << t;
            }
        }
        EXPECT_EQ(g.hazards.PlaneMode, 0) << c.mode << c.middle;
        EraseSprites(g.hazards, g.run, g.screen);
    }
}

class Bombing : public HazardTest {
public:
    void SetUp() override {
        HazardTest::SetUp();
        for (int x = 1; x < 8; ++x)
            for (int y = 0; y < 5; ++y) Put(x, y, kCStraight);
        g.run.BombRate = 1;  // every drop chance over a bombable box drops
    }
    // Colour at a bomb point's centre of box (bx, by), under the sprites.
    Rgb PointPixel(int bx, int by, int p) const {
        return BasePixel(BoxToPixelX(bx) + g.tables.BombPoint[p].PointX, BoxToPixelY(by) + g.tables.BombPoint[p].PointY);
    }
};

TEST_F(Bombing, DropsAtFourDotsAndAnimatesSixAndTwelveDotsLater) {
    // Right and down through corners: points 10 (top-left corner), 6, 12 (centre), 4.
    LaunchPlane(g, 2, 1, 1, 0);
    const struct {
        int dot, point;
    } drops[] = {{3, 10}, {23, 6}, {43, 12}, {63, 4}};
    int t = 0;
    for (const auto& d : drops) {
        for (int frame = 0; frame < 3; ++frame) {
            while (t < d.dot + 6 * frame) {
                ++t;
                StepAndLook();
            }
            EXPECT_EQ(PointPixel(2, 1, d.point), BombColour(frame)) << "dot " << t;
            EXPECT_EQ(g.hazards.CurBombPoint, d.point);
            EXPECT_EQ(g.hazards.BombGoOn, frame < 2 ? kTrue : kFalse) << "dot " << t;
        }
    }
    EXPECT_EQ(CountLog("Bomb.wav"), 4);
    const int32_t craters = g.tables.BombMask[10] | g.tables.BombMask[6] | g.tables.BombMask[12] | g.tables.BombMask[4];
    EXPECT_EQ(g.board.WorkGame.Box[2][1].BoxAttr, craters);
    EXPECT_GT(g.board.WorkGame.Box[2][1].Cell, kFileCells) << "the damage went into a private copy";
    EXPECT_EQ(g.tables.CellDim[kCStraight].PathType[0][0], kPStraight) << "other boxes keep their track";
}

TEST_F(Bombing, BorderFlightTurnsColumnAtDotFortyAndDropsInTheNewColumn) {
    // Right and down through edge midpoints: dot 3 at point 3 of column 2, then from dot 40
    // column 3: dots 43 and 63 at its points 2 and 5.
    LaunchPlane(g, 2, 1, 1, 1);
    for (int t = 1; t <= 80; ++t) StepAndLook();
    EXPECT_NE(g.board.WorkGame.Box[2][1].BoxAttr & g.tables.BombMask[3], 0);
    EXPECT_EQ(g.board.WorkGame.Box[3][1].BoxAttr & (g.tables.BombMask[2] | g.tables.BombMask[5]), g.tables.BombMask[2] | g.tables.BombMask[5]);
}

TEST_F(Bombing, NeverBombsACraterTwiceAndDrawsNoNumberForIt) {
    g.board.WorkGame.Box[2][1].BoxAttr = g.tables.BombMask[10];
    LaunchPlane(g, 2, 1, 1, 0);
    Rng before = g.rng;
    for (int t = 1; t <= 22; ++t) PlaneStep(g);
    EXPECT_EQ(g.rng.Uniform(), before.Uniform()) << "no draw at the cratered point";
    EXPECT_EQ(CountLog("Bomb.wav"), 0);
}

TEST_F(Bombing, SparesTheVehiclesBoxEmptyBoxesAndFixedCells) {
    const struct {
        const char* what;
        int16_t cell;
        bool vehicle;
    } cases[] = {{"vehicle's box", kCStraight, true}, {"empty box", 0, false}, {"fixed cell", kCFixed, false}};
    for (const auto& c : cases) {
        Put(2, 1, c.cell);
        g.board.WorkGame.Box[2][1].Cell = c.cell;
        g.run.CurBoxX = c.vehicle ? 2 : 0;
        g.run.CurBoxY = c.vehicle ? 1 : 5;
        LaunchPlane(g, 2, 1, 1, 0);
        Rng before = g.rng;
        for (int t = 1; t <= 80; ++t) PlaneStep(g);
        EXPECT_EQ(g.rng.Uniform(), before.Uniform()) << c.what;
        EXPECT_EQ(g.board.WorkGame.Box[2][1].BoxAttr, 0) << c.what;
        EXPECT_EQ(CountLog("Bomb.wav"), 0) << c.what;
        EraseSprites(g.hazards, g.run, g.screen);
    }
}

TEST_F(Bombing, AnExplosionWaitsWhileTheVehicleIsInItsBox) {
    // A bomb at dot 63 of box (2, 1); the vehicle then enters that box, so dots 69 and 75
    // draw nothing. In the next box (3, 2) point 10 is cratered already: no bomb falls at
    // dot 3, but dots 9 and 15 draw the running explosion's frames there.
    g.board.WorkGame.Box[3][2].BoxAttr = g.tables.BombMask[10];
    LaunchPlane(g, 2, 1, 1, 0);
    for (int t = 1; t <= 63; ++t) StepAndLook();
    ASSERT_EQ(g.hazards.CurBombPoint, 4);
    g.run.CurBoxX = 2;
    g.run.CurBoxY = 1;
    for (int t = 64; t <= 81 + 3; ++t) StepAndLook();
    EXPECT_EQ(PointPixel(2, 1, 4), BombColour(0));
    EXPECT_EQ(g.hazards.BombGoOn, kTrue);
    EXPECT_EQ(g.hazards.CurFlyX, 3);
    for (int t = 81 + 4; t <= 81 + 9; ++t) StepAndLook();
    EXPECT_EQ(PointPixel(3, 2, 10), BombColour(1));
    for (int t = 81 + 10; t <= 81 + 15; ++t) StepAndLook();
    EXPECT_EQ(PointPixel(3, 2, 10), BombColour(2));
    EXPECT_EQ(g.hazards.BombGoOn, kFalse);
    EXPECT_EQ(CountLog("Bomb.wav"), 4) << "the four of the first box; none on the crater";
}

TEST_F(Bombing, ALaidCellCutsAnExplosionShort) {
    LaunchPlane(g, 2, 1, 1, 0);
    for (int t = 1; t <= 3; ++t) StepAndLook();
    ASSERT_EQ(g.hazards.BombGoOn, kTrue);
    LayByMouse({1, 0, kCStraight, 0});  // the explosion at (2, 1)'s top-left corner reaches into (1, 0)
    EXPECT_EQ(g.hazards.BombGoOn, kFalse);
    EraseSprites(g.hazards, g.run, g.screen);
    EXPECT_EQ(PointPixel(2, 1, 10), BombColour(2));
    EXPECT_EQ(g.board.WorkGame.Box[1][0].BoxAttr, 0);
}

TEST_F(Bombing, PlayersLaunchFromTheClickedBoxWithTheRightOrMiddleButton) {
    const struct {
        int32_t option;
        int button;
        int16_t mode, middle;
    } cases[] = {{2, 2, 1, 0}, {3, 2, 2, 0}, {4, 4, 1, 1}, {5, 4, 2, 1}};
    for (const auto& c : cases) {
        g.hazards.PlaneMode = 0;
        g.run.BombRate = 7;
        g.options.OptRhtClick = c.option;
        Click(4, 3, c.button);
        EXPECT_EQ(g.hazards.PlaneMode, c.mode) << c.option;
        EXPECT_EQ(g.hazards.FlyMiddle, c.middle) << c.option;
        EXPECT_EQ(g.hazards.CurFlyX, 4);
        EXPECT_EQ(g.hazards.CurFlyY, 3);
        EXPECT_EQ(g.run.BombRate, 2);
        EraseSprites(g.hazards, g.run, g.screen);
    }
}

TEST_F(Planes, DebugCommandsActOnlyWhileRunning) {
    for (int16_t mode : {kModeIdle, kModeReady, kModeDialog}) {
        g.run.GameMode = mode;
        MenuDebugFlight_Click(g);
        MenuDebugRock_Click(g);
        EXPECT_EQ(g.hazards.PlaneMode, 0);
        EXPECT_EQ(g.hazards.RockMode, 0);
    }
    g.run.GameMode = kModeRunning;
    MenuDebugFlight_Click(g);
    const int16_t x = g.hazards.CurFlyX, y = g.hazards.CurFlyY;
    MenuDebugFlight_Click(g);  // one plane at a time
    EXPECT_NE(g.hazards.PlaneMode, 0);
    EXPECT_EQ(g.hazards.CurFlyX, x);
    EXPECT_EQ(g.hazards.CurFlyY, y);
}

}  // namespace
}  // namespace ralvo::testing
