/*
 * Tests the vehicle's movement. They cover standing on the start path, entering boxes through
 * rotated cells, leaving the board or meeting nothing, switch and turntable choices, spin discs,
 * warps, and data faults that end the program. Each test clears the board and lays cells with Put.
 * It then either sets the run fields and calls EnterNextBox or RunDot once, or calls BeginRunning
 * and advances with MoveStep through StepUntil. Results are read from the run fields, the board
 * attributes, pixels and the platform log.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/random_draw.h"
#include "game_fixture.h"

namespace ralvo::testing {
namespace {

using Vehicle = GameTest;

// Runs movement steps until pred holds or the run is over.
bool StepUntil(GameTest& t, const std::function<bool()>& pred, int maxSteps = 400) {
    // The loop stops early once GameMode leaves kModeRunning, as a crash does, so a test can wait
    // for either its condition or the end of the run.
    for (int i = 0; i < maxSteps && t.g.run.GameMode == kModeRunning; ++i) {
        MoveStep(t.g);
        if (pred()) return true;
    }
    // Checking pred once more covers a run that was already over, or a zero step limit, where the
    // loop body never ran.
    return pred();
}

TEST_F(Vehicle, StartsOnTheMiddleDotOfTheStartPathFacingAlongIt) {
    for (int16_t rot = 0; rot < 4; ++rot) {
        ClearBoard();
        Put(3, 2, kCStart, rot);
        PlaceVehicle(g);
        EXPECT_EQ(g.run.CurBoxX, 3);
        EXPECT_EQ(g.run.CurEntDir, rot);
        EXPECT_EQ(g.run.CurPathId, kPStart);
        // The vehicle starts on the start path's middle dot, 40.
        EXPECT_EQ(g.run.CurRunDot, 40);
        const DotRec t = RotateDot(g.tables.PathDim[kPStart].Dot[40], rot);
        // The vehicle's recorded position is the rotated dot's pixel less 10 on each axis.
        EXPECT_EQ(g.run.VehiX, BoxToPixelX(3) + t.Xx - 10);
        EXPECT_EQ(g.run.VehiY, BoxToPixelY(2) + t.Yy - 10);
        // The drawn frame turns with the rotation: rot 0, 1, 2 and 3 give colours 8, 12, 0 and 4.
        EXPECT_EQ(VehiclePixel(), VehicleColour((8 + 4 * rot) % 16));
    }
}

TEST_F(Vehicle, EntersThroughTheRotatedSideAndDrawsTurnedByTheEntrySide) {
    // One path per unrotated side, so the path taken tells which side was looked up.
    g.tables.CellDim[40] = MakeCell(40, 0, {{0, 0, kPStraight}, {1, 0, kPTurnNorth}, {2, 0, kPTurnSouth}, {3, 0, kPGoal}});
    g.tables.NumCellDim = 46;
    for (int e = 0; e < 4; ++e) {
        for (int16_t r = 0; r < 4; ++r) {
            ClearBoard();
            // Leave box (3, 3) through side (e + 2) mod 4 on a straight path.
            const int d = Opposite(e);
            const int nx = 3 + StepX(d), ny = 3 + StepY(d);
            Put(3, 3, kCStraight);
            Put(nx, ny, 40, r);
            g.run.CurBoxX = 3;
            g.run.CurBoxY = 3;
            g.run.CurEntDir = static_cast<int16_t>(e);
            g.run.CurPathId = kPStraight;
            int16_t result = -1;
            EnterNextBox(g, kPStraight, result);
            ASSERT_EQ(result, kRunNewBox);
            EXPECT_EQ(g.run.CurEntDir, e);
            // The path taken must be the one listed at the cell's own side CellSide(e, r), which
            // is board side e mapped back through rotation r.
            EXPECT_EQ(g.run.CurPathId, g.tables.CellDim[40].PathType[CellSide(e, r)][0]) << "e=" << e << " r=" << r;
            // Running dot 0 of the new path places the vehicle, so its position can be checked
            // against the entry edge.
            RunDot(g, 0, result);
            // Dot 0 lies on the entry edge whatever the cell's rotation.
            const int ex[4] = {80, 40, 0, 40}, ey[4] = {40, 80, 40, 0};
            EXPECT_EQ(g.run.VehiX, BoxToPixelX(nx) + ex[e] - 10);
            EXPECT_EQ(g.run.VehiY, BoxToPixelY(ny) + ey[e] - 10);
        }
    }
}

TEST_F(Vehicle, LeavingTheBoardOrMeetingNothing) {
    const struct {
        int x, y, entDir;
        int16_t cellAhead, rotAhead;
        int16_t result;
    } cases[] = {
        {7, 2, 2, 0, 0, kRunOffBoard},        // out through side 0 into column MaxBoxX
        {3, 0, 1, 0, 0, kRunOffBoard},        // out through side 3 from row 0
        {0, 2, 0, 0, 0, kRunOffBoard},        // out through side 2 from column 0
        {3, 5, 3, 0, 0, kRunOffBoard},        // out through side 1 from the last row
        {3, 2, 0, 0, 0, kRunEmptyBox},        // into an empty box
        {3, 2, 0, kCHole, 1, kRunNoPath},     // a cell without paths
        {3, 2, 0, kCCurve, 2, kRunNoPath},    // a curve turned so that its sides are 2 and 1
        {3, 2, 0, kCCurve, 1, kRunNewBox},    // turned so that its sides are 1 and 0
    };
    for (const auto& c : cases) {
        ClearBoard();
        Put(c.x, c.y, kCStraight);
        // The box ahead is found the same way as in the previous test. For example, from (7, 2)
        // with entDir 2 the vehicle heads east into column 8.
        const int d = Opposite(c.entDir);
        // A cellAhead of 0 lays nothing, leaving the box ahead empty.
        if (c.cellAhead != 0) Put(c.x + StepX(d), c.y + StepY(d), c.cellAhead, c.rotAhead);
        g.run.CurBoxX = static_cast<int16_t>(c.x);
        g.run.CurBoxY = static_cast<int16_t>(c.y);
        g.run.CurEntDir = static_cast<int16_t>(c.entDir);
        int16_t result = -1;
        EnterNextBox(g, kPStraight, result);
        EXPECT_EQ(result, c.result) << c.x << "," << c.y << " dir " << c.entDir;
    }
}

TEST_F(Vehicle, RunDotOffTheBoardTouchesNothing) {
    // Column MaxBoxX is the one the first off-board case runs into.
    g.run.CurBoxX = g.board.MaxBoxX;
    g.run.CurBoxY = 2;
    g.run.CurPathId = kPStraight;
    // A copy of the picture shows that RunDot drew nothing when it reported the box as off the
    // board.
    const Image before = g.screen.BasePic;
    int16_t result = -1;
    RunDot(g, 0, result);
    EXPECT_EQ(result, kRunOffBoard);
    EXPECT_EQ(g.screen.BasePic, before);
}

TEST_F(Vehicle, SwitchTakesEitherPathWithTheDrawnChance) {
    ClearBoard();
    Put(6, 2, kCStraight);
    Put(5, 2, kCSwitch);
    int straight = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        g.run.CurBoxX = 6;
        g.run.CurBoxY = 2;
        g.run.CurEntDir = 0;
        // Drawing from a copy reads the value EnterNextBox is about to draw without advancing
        // g.rng. floor(u * 2) is 0 or 1.
        Rng peek = g.rng;
        const int pick = static_cast<int>(std::floor(peek.Uniform() * 2));
        int16_t result = -1;
        EnterNextBox(g, kPStraight, result);
        ASSERT_EQ(result, kRunNewBox);
        // A draw of 0 takes the straight path, and 1 takes the northward turn.
        EXPECT_EQ(g.run.CurPathId, pick == 0 ? kPStraight : kPTurnNorth);
        straight += g.run.CurPathId == kPStraight;
    }
    // Between 900 and 1100 of the 2000 runs must go straight.
    EXPECT_GT(straight, n * 45 / 100);
    EXPECT_LT(straight, n * 55 / 100);
}

// Turntable passages: the vehicle heads west from (6, 2) or south from (3, 1)
// into a turntable box whose state is set beforehand.
TEST_F(Vehicle, TurntablePassages) {
    // State 1 is an east-west table and 2 a north-south one. Passing across the table's direction
    // crashes, and discAfter -1 is never read because crashed cases skip the pixel check.
    const struct {
        const char* name;
        bool south;
        int32_t state;
        bool crash;
        int32_t stateAfter;
        int discAfter;
    } cases[] = {
        {"east-west table, from the east", false, 1, false, 1, 3},
        {"north-south table, from the east", false, 2, true, 2, -1},
        {"no state, from the east", false, 0, false, 0, 0},
        {"east-west table, from the north", true, 1, true, 1, -1},
        {"north-south table, from the north", true, 2, false, 2, 3},
        {"no state, from the north", true, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoard();
        // A crash leaves GameMode at kModeIdle, which is how the loop below tells a crash from a
        // passage.
        g.run.GameMode = kModeIdle;
        int tx, ty;
        if (c.south) {
            Put(3, 1, kCStart, 3);
            tx = 3, ty = 2;
            Put(3, 3, kCStraight, 1);
            Put(3, 4, kCStraight, 1);
        } else {
            Put(6, 2, kCStart, 0);
            tx = 5, ty = 2;
            Put(4, 2, kCStraight);
            Put(3, 2, kCStraight);
        }
        Put(tx, ty, kCTurntable, 0, c.state);
        // The disc is drawn to match the state, so the centre pixel afterwards shows whether the
        // passage redrew it.
        DrawDisc(g.screen, tx, ty, c.state);
        BeginRunning();
        // The vehicle is past the table once it reaches row ty + 1 going south, or column tx - 1
        // going west.
        const auto past = [&] { return c.south ? g.run.CurBoxY >= ty + 1 : g.run.CurBoxX <= tx - 1; };
        StepUntil(*this, [&] { return past() || g.run.GameMode == kModeIdle; });
        EXPECT_EQ(g.run.GameMode == kModeIdle, c.crash);
        // The table's state is read from the low three bits of the box attribute.
        EXPECT_EQ(g.board.WorkGame.Box[tx][ty].BoxAttr & 7, c.stateAfter);
        if (!c.crash) {
            EXPECT_EQ(BasePixel(BoxToPixelX(tx) + 40, BoxToPixelY(ty) + 40), DiscColour(c.discAfter));
        }
    }
}

TEST_F(Vehicle, SetDotOnADiagonalHeadingUnsetsTheTable) {
    ClearBoard();
    // Angle 6 on the turntable path's middle dot is the diagonal heading. Passing over it must
    // reset the state from 1 to 0.
    g.tables.PathDim[kPTurntable].Dot[40].Angle = 6;
    Put(6, 2, kCStart);
    Put(5, 2, kCTurntable, 0, 1);
    Put(4, 2, kCStraight);
    BeginRunning();
    StepUntil(*this, [&] { return g.run.CurBoxX == 4; });
    EXPECT_EQ(g.board.WorkGame.Box[5][2].BoxAttr & 7, 0);
}

TEST_F(Vehicle, SpinDotsTurnTheDiscOnlyOnAPlainBox) {
    // With bit 18 set the box is not plain, so its centre must keep the cell's own colour.
    for (int32_t attr : {0, 1 << 18}) {
        ClearBoard();
        Put(6, 2, kCStart);
        Put(5, 2, kCSpin, 0, attr);
        Put(4, 2, kCStraight);
        BeginRunning();
        StepUntil(*this, [&] { return g.run.CurBoxX == 4; });
        const Rgb centre = BasePixel(BoxToPixelX(5) + 40, BoxToPixelY(2) + 40);
        // 4 + 8 % 4 evaluates to 4, since % binds tighter than +.
        EXPECT_EQ(centre, attr == 0 ? DiscColour(4 + 8 % 4) : CellColour(kCSpin, 0)) << "attr " << attr;
    }
}

TEST_F(Vehicle, WarpToAnExitBox) {
    ClearBoard();
    Put(6, 2, kCStart);
    Put(5, 2, kCWarpEntry);
    Put(2, 4, kCWarpExit, 1);
    BeginRunning();
    StepUntil(*this, [&] { return g.run.CurBoxX != 6 && g.run.CurBoxX != 5; });
    ASSERT_EQ(g.run.GameMode, kModeRunning);
    EXPECT_EQ(g.run.CurBoxX, 2);
    EXPECT_EQ(g.run.CurBoxY, 4);
    EXPECT_EQ(g.run.CurPathId, kPWarpExit);
    // ScoreGoing 10 counts only the warp entry box, not the exit box reached by the warp.
    EXPECT_EQ(g.run.ScoreGoing, 10) << "only the box entered along the track scores";
    // Path 3 is listed at unrotated sides 1 and 3; with Rot 1 the vehicle enters at side 2 or 0.
    EXPECT_TRUE(g.run.CurEntDir == 2 || g.run.CurEntDir == 0) << g.run.CurEntDir;
    // The run resumes at or past the exit path's middle dot.
    EXPECT_GE(g.run.CurRunDot, 40);
}

TEST_F(Vehicle, WarpCellThatIsItsOwnExit) {
    ClearBoard();
    Put(6, 2, kCStart);
    Put(5, 2, kCWarp);
    BeginRunning();
    StepUntil(*this, [&] { return g.run.CurPathId == kPWarpExit; });
    EXPECT_EQ(g.run.CurBoxX, 5);
    EXPECT_EQ(g.run.CurBoxY, 2);
    // The vehicle comes out of the same box on kPWarpExit, entering through side 1 or 3.
    EXPECT_TRUE(g.run.CurEntDir == 1 || g.run.CurEntDir == 3);
}

TEST_F(Vehicle, WarpWithoutExitPassesTheDotAndRunsOn) {
    ClearBoard();
    Put(6, 2, kCStart);
    Put(5, 2, kCWarpEntry);
    Put(4, 2, kCStraight);
    BeginRunning();
    StepUntil(*this, [&] { return g.run.CurBoxX != 6 && g.run.CurBoxX != 5; });
    EXPECT_EQ(g.run.GameMode, kModeRunning);
    EXPECT_EQ(g.run.CurBoxX, 4);
    EXPECT_EQ(g.run.CurPathId, kPStraight);
    // With no exit, the start box is followed by two boxes at 10 each, giving 20.
    EXPECT_EQ(g.run.ScoreGoing, 20);
}

TEST_F(Vehicle, WarpDotOnTheLastDotWithoutExitShowsTheVehicleOnThatDot) {
    ClearBoard();
    Put(6, 2, kCStart);
    Put(5, 2, kCWarpLast);
    Put(4, 2, kCStraight);
    BeginRunning();
    // Dots 44, 48, ... 80 of the start path, then 3, 7, ... 79 of the warp path are drawn;
    // 79 is the warp path's last dot.
    StepUntil(*this, [&] { return g.run.CurBoxX == 5 && g.run.CurRunDot >= 79; });
    // The vehicle is held on dot 80.
    EXPECT_EQ(g.run.CurRunDot, 80);
    // Dot 80 sits 1 pixel in from the box's west edge, at mid height.
    EXPECT_EQ(g.run.VehiX, BoxToPixelX(5) + 1 - 10);
    EXPECT_EQ(g.run.VehiY, BoxToPixelY(2) + 40 - 10);
    // One more step carries the vehicle on into (4, 2).
    MoveStep(g);
    EXPECT_EQ(g.run.CurBoxX, 4) << "runs on into the next box";
    EXPECT_EQ(g.run.GameMode, kModeRunning);
}

// Impossible states in the data stop the program with their error.
TEST_F(Vehicle, DataFaultsStopTheProgram) {
    PathRec open = MakePath(13, -1, 81);  // a dead end with no crash dot before its end
    const struct {
        const char* name;
        std::function<void(GameTest&)> setUp;
        const char* message;
    } cases[] = {
        {"unknown path", [](GameTest& t) { t.g.run.CurPathId = 30; }, "パス番号エラー 30"},
        {"end of a dead end",
         [&](GameTest& t) {
             t.g.tables.PathDim[13] = open;
             t.g.tables.NumPathDim = 13;
             t.g.run.CurPathId = 13;
             t.g.run.CurRunDot = 81;
         },
         "内部ロジックエラー 130"},
        {"unknown cell ahead",
         [](GameTest& t) {
             // (2, 2) is the box the vehicle heads into from (3, 2) when entering at side 0. Dot
             // 81, past the straight's last dot, makes RunDot look at the cell there.
             t.g.board.WorkGame.Box[2][2].Cell = 45;
             t.g.run.CurRunDot = 81;
         },
         "セル番号エラー 45"},
    };
    for (const auto& c : cases) {
        ClearBoard();
        Put(3, 2, kCStraight);
        g.run.CurBoxX = 3;
        g.run.CurBoxY = 2;
        g.run.CurEntDir = 0;
        g.run.CurPathId = kPStraight;
        g.run.CurRunDot = 10;
        c.setUp(*this);
        // Clearing the log ensures that LogHas finds only this case's message.
        p.ClearLog();
        int16_t result = 0;
        EXPECT_THROW(RunDot(g, 0, result), ProgramEnded) << c.name;
        EXPECT_TRUE(p.LogHas(std::string("text=\"") + c.message + "\"")) << c.name;
    }
}

}  // namespace
}  // namespace ralvo::testing
