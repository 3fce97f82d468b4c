/*
 * Tests stage setup: random board generation in InitBoard, the StartStage sequence, the start-cell
 * checks in PlaceVehicle, the game menu and the start command. Count tallies the boxes holding one
 * cell kind. Each test changes fixture state, calls one entry point, then inspects board cells,
 * run fields, and the headless platform's log, sleeps and timers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/menus.h"

namespace ralvo::testing {
namespace {

using Stage = GameTest;

// Scans every box of the MaxBoxX by MaxBoxY board. Called with -1, it checks that generation left
// no box holding -1.
int Count(const Game& g, int16_t cell) {
    int n = 0;
    for (int x = 0; x < g.board.MaxBoxX; ++x)
        for (int y = 0; y < g.board.MaxBoxY; ++y) n += g.board.WorkGame.Box[x][y].Cell == cell;
    return n;
}

// On an 18 x 13 board (234 boxes), the expected counts are 23.4 holes at rate 10 and 11.7 warps at
// rate 5. The bounds are those counts times 0.5 and times 1.4999, truncated, checked over 200
// seeds.
TEST_F(Stage, GeneratedBoardsKeepSpecialBoxesApart) {
    SetBoardSize(18, 13);
    g.run.HoleRate = 10;
    g.run.WarpRate = 5;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        g.rng.Seed(seed);
        InitBoard(g);
        EXPECT_EQ(Count(g, kCStart), 1);
        EXPECT_EQ(Count(g, kCGoal), 1);
        const int holes = Count(g, kCHole);
        EXPECT_GE(holes, 11) << "seed " << seed;  // Int(0.5 x 23.4)
        EXPECT_LE(holes, 35) << "seed " << seed;  // Int(1.4999 x 23.4)
        EXPECT_GE(Count(g, kCWarp), 5);            // Int(0.5 x 11.7)
        EXPECT_LE(Count(g, kCWarp), 17);
        EXPECT_EQ(Count(g, -1), 0);
        for (int x = 0; x < g.board.MaxBoxX; ++x) {
            for (int y = 0; y < g.board.MaxBoxY; ++y) {
                const int16_t c = g.board.WorkGame.Box[x][y].Cell;
                // Empty boxes are skipped, so the remaining checks apply only to placed cells.
                if (c == 0) continue;
                EXPECT_LE(g.board.WorkGame.Box[x][y].Rot, 3);
                if (c == kCStart || c == kCGoal) {
                    // Start and goal must sit off the outer ring of the board.
                    EXPECT_TRUE(x > 0 && y > 0 && x < g.board.MaxBoxX - 1 && y < g.board.MaxBoxY - 1) << "seed " << seed;
                }
                // A neighbour beyond the edge counts as empty. Requiring both the east and south
                // neighbours of every placed cell to be empty means no two placed cells touch
                // horizontally or vertically.
                const int16_t east = x + 1 < g.board.MaxBoxX ? g.board.WorkGame.Box[x + 1][y].Cell : 0;
                const int16_t south = y + 1 < g.board.MaxBoxY ? g.board.WorkGame.Box[x][y + 1].Cell : 0;
                EXPECT_EQ(east, 0) << "seed " << seed;
                EXPECT_EQ(south, 0) << "seed " << seed;
            }
        }
    }
}

// With holes at 1000 and warps at 1000 the holes take all the room and no warp is placed. Warps
// alone (0, 50) still appear, and one start is always placed.
TEST_F(Stage, RatesZeroAndRatesTooHighForTheBoard) {
    const struct {
        int16_t holes, warps;
        bool anyHole, anyWarp;
    } cases[] = {{0, 0, false, false}, {0, 50, false, true}, {400, 0, true, false}, {1000, 1000, true, false}};
    for (const auto& c : cases) {
        g.run.HoleRate = c.holes;
        g.run.WarpRate = c.warps;
        InitBoard(g);  // must come back even when the board fills up
        EXPECT_EQ(Count(g, kCHole) > 0, c.anyHole);
        EXPECT_EQ(Count(g, kCWarp) > 0, c.anyWarp);
        EXPECT_EQ(Count(g, kCStart), 1);
        EXPECT_EQ(Count(g, -1), 0);
    }
}

// On a 3 x 3 board only the centre box is off the outer ring. The start takes it, so no goal is
// placed.
TEST_F(Stage, BoardTooSmallForAGoalGetsNone) {
    SetBoardSize(3, 3);
    InitBoard(g);
    EXPECT_EQ(g.board.WorkGame.Box[1][1].Cell, kCStart);
    EXPECT_EQ(Count(g, kCGoal), 0);
}

// Stale hazards, cell tables and box attributes are set before the call, so the expectations show
// that StartStage resets each of them.
TEST_F(Stage, StartStageSequence) {
    g.run.CurStage = 4;
    g.options.OptUseKey = -1;
    g.hazards.PlaneMode = 1;
    g.hazards.RockMode = 2;
    g.hazards.CurRock[3].RockSts = 1;
    g.tables.NumCellDim = 120;
    g.tables.NextNumCellDim = 121;
    g.board.WorkGame.Box[2][2].BoxAttr = 1 << 20;
    std::vector<std::string> labelAtWait;
    // Captures the last log line at each wait, to show whether the stage label is on screen during
    // that wait.
    p.onSleep = [&](int) { labelAtWait.push_back(p.Log().empty() ? "" : p.Log().back()); };
    StartStage(g);
    // The label stays up for 500 ms; after it is hidden there is a further 100 ms wait.
    EXPECT_EQ(p.sleeps, (std::vector<int>{500, 100}));
    ASSERT_EQ(labelAtWait.size(), 2u);
    // Label centred on row Int((6 + 1) / 2 - 1) = 2: 40 x 44 measured by the headless back end.
    EXPECT_EQ(labelAtWait[0], "label show text=\"Stage 4\" size=30 color=#FFFFFF style=0 x=204 y=190");
    EXPECT_EQ(labelAtWait[1], "label hide");
    EXPECT_EQ(g.run.GameMode, kModeReady);
    EXPECT_EQ(g.run.ReadyCount, 3);
    EXPECT_EQ(g.run.MoveTimer_Enabled, kTrue);
    EXPECT_TRUE(p.GameTimerEnabled());
    // The game timer is armed one second after the stage starts.
    EXPECT_EQ(p.NextTimerTick(), p.Now() + 1000);
    EXPECT_EQ(g.hazards.PlaneMode, 0);
    EXPECT_EQ(g.hazards.RockMode, 0);
    EXPECT_EQ(g.hazards.CurRock[3].RockSts, 0);
    // NumCellDim is restored from its saved copy, while NextNumCellDim is reset to 101 whatever it
    // held.
    EXPECT_EQ(g.tables.NumCellDim, g.tables.SaveNumCellDim);
    EXPECT_EQ(g.tables.NextNumCellDim, 101);
    EXPECT_EQ(g.board.WorkGame.Box[2][2].BoxAttr, 0);
    EXPECT_EQ(g.run.KeyCurX, 4);
    EXPECT_EQ(g.run.KeyCurY, 3);
    EXPECT_EQ(g.board.WorkGame.Box[g.run.CurBoxX][g.run.CurBoxY].Cell, kCStart);
    // The vehicle colour index comes from the entry direction: direction 1 gives (8 + 4) % 16 =
    // 12, and direction 2 gives 0.
    EXPECT_EQ(VehiclePixel(), VehicleColour((8 + 4 * g.run.CurEntDir) % 16));
    EXPECT_EQ(g.run.NextCid, kCStraight) << "a first offer";
    // The keyboard cursor frame is on the centre box.
    const int left = BoxToPixelX(4) + 2, top = BoxToPixelY(3) + 2;
    const Rgb under = g.board.WorkGame.Box[4][3].Cell == 0 ? kBlack : CellColour(g.board.WorkGame.Box[4][3].Cell, g.board.WorkGame.Box[4][3].Rot);
    // The cursor frame is drawn by XOR with white over whatever lies beneath, so the expected
    // pixel depends on the cell in box (4, 3).
    EXPECT_EQ(BasePixel(left, top + 40), under ^ kWhite);
}

// Each case breaks one piece of start-cell data after a fresh MakeData, places a lone start at (3,
// 3), and expects PlaceVehicle to end the program with the given numbered message.
TEST_F(Stage, MissingStartCellDataStopsTheProgram) {
    const struct {
        const char* name;
        std::function<void(Game&)> breakIt;
        const char* message;
    } cases[] = {
        {"start cell without its attribute", [](Game& g) { g.tables.CellDim[kCStart].Cellattr = 0; }, "内部ロジックエラー 211"},
        {"start cell without path 2", [](Game& g) { g.tables.CellDim[kCStart].PathType[0][0] = 1; }, "内部ロジックエラー 212"},
        {"no path 2", [](Game& g) { g.tables.PathDim[kPStart].PathHdr = kBlankMagic; }, "内部ロジックエラー 213"},
        // A start dot off the path would put the vehicle into the empty box beyond it.
        {"start dot past the path's end", [](Game& g) { g.tables.PathDim[kPStart].PathMid = 81; }, "内部ロジックエラー 213"},
        {"start dot far past the end", [](Game& g) { g.tables.PathDim[kPStart].PathMid = 500; }, "内部ロジックエラー 213"},
        {"start dot before the path", [](Game& g) { g.tables.PathDim[kPStart].PathMid = -1; }, "内部ロジックエラー 213"},
        {"path longer than a record holds", [](Game& g) { g.tables.PathDim[kPStart].PathMid = 125, g.tables.PathDim[kPStart].PathLen = 130; },
         "内部ロジックエラー 213"},
    };
    for (const auto& c : cases) {
        MakeData(g);
        c.breakIt(g);
        ClearBoard();
        Put(3, 3, kCStart);
        p.ClearLog();
        EXPECT_THROW(PlaceVehicle(g), ProgramEnded) << c.name;
        EXPECT_TRUE(p.LogHas(std::string("text=\"") + c.message + "\"")) << c.name;
    }
    // With the data valid again, PathMid 80 is accepted while 81 failed above, so 80 is the
    // inclusive upper bound.
    MakeData(g);
    g.tables.PathDim[kPStart].PathMid = 80;
    PlaceVehicle(g);
    EXPECT_EQ(g.run.CurRunDot, 80) << "the last dot is a good start dot";
}

// Only the selected skill (1) is checked. Outside idle mode the other skill items are disabled,
// but the selected one stays enabled.
TEST_F(Stage, GameMenuFollowsTheMode) {
    g.options.OptSkill = 1;
    for (int16_t mode : {kModeIdle, kModeReady, kModeRunning}) {
        g.run.GameMode = mode;
        MenuGame_Click(g.options, g.run);
        EXPECT_EQ(g.options.Menu[MenuStart].enabled, mode == kModeIdle);
        EXPECT_EQ(g.options.Menu[MenuStop].enabled, mode != kModeIdle);
        EXPECT_EQ(g.options.Menu[MenuReplay].enabled, mode == kModeIdle) << "no replay while a stage counts down or runs";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.options.Menu[MenuSkill0 + i].checked, i == 1);
            EXPECT_EQ(g.options.Menu[MenuSkill0 + i].enabled, mode == kModeIdle || i == 1);
        }
    }
}

// The start command only resets the counters and sets LoadNextGame. CurStage -1 is left for the
// next load to advance.
TEST_F(Stage, StartCommandResetsTheGame) {
    g.run.CurStage = 5;
    g.run.ScoreTotal = 300;
    g.run.ScoreGoing = 12;
    g.run.ClearCount = 4;
    g.run.GameMode = kModeRunning;
    MenuStart_Click(g.run);
    EXPECT_EQ(g.run.CurStage, -1);
    EXPECT_EQ(g.run.ScoreTotal, 0);
    EXPECT_EQ(g.run.ScoreGoing, 0);
    EXPECT_EQ(g.run.ClearCount, 0);
    EXPECT_EQ(g.run.LoadNextGame, 1);
}

}  // namespace
}  // namespace ralvo::testing
