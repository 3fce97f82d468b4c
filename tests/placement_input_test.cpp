/*
 * Tests for laying the offered cell with the mouse and the keyboard, run on the GameTest fixture.
 * Mouse clicks arrive through Click, BoardMouseDown or NextMouseDown. Keys go through
 * WindowKeyDown, which takes the key by reference and sets it to 0 when it consumes it. SetUpStage
 * builds one fixed board with a known offer and score. Each test then checks the board's boxes,
 * ScoreGoing, the offer, pixels of the base picture and the platform's log. Pixels are located
 * with BoxToPixelX/Y plus offsets and compared against CellColour, DiscColour or an XOR with
 * kWhite.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shell/options.h"

namespace ralvo::testing {
namespace {

class Placement : public GameTest {
public:
    // A running stage: start on (6, 2) heading west, a fixed cell on (2, 2).
    void SetUpStage() {
        ClearBoard();
        Put(6, 2, kCStart);
        Put(2, 2, kCFixed);
        Put(3, 4, kCStraight, 0, (1 << 18) | (1 << 11));  // a cell with crater and collapse marks
        // The offer and score are set after BeginRunning, so every test starts from exactly these
        // values whatever the start of a stage draws.
        BeginRunning();
        g.run.NextCid = kCCurve;
        g.run.NextRot = 3;
        g.run.NextBoxAttr = 0;
        g.run.ScoreGoing = 100;
        // Log entries from building the stage are dropped, so a test sees only what its own input
        // caused.
        p.ClearLog();
    }
};

// A refused box gives a single beep and changes nothing else: not the cell, the picture, the offer
// or the score.
TEST_F(Placement, RefusedOnTheVehiclesBoxAndOnAFixedCell) {
    SetUpStage();
    // The two boxes are the start box (6, 2) and the fixed cell (2, 2) placed by SetUpStage.
    for (auto [x, y] : {std::pair{6, 2}, std::pair{2, 2}}) {
        const Image before = g.screen.BasePic;
        const BoxRec box = g.board.WorkGame.Box[x][y];
        p.ClearLog();
        Click(x, y);
        EXPECT_EQ(p.Log(), (std::vector<std::string>{"beep"})) << x << "," << y;
        EXPECT_EQ(g.board.WorkGame.Box[x][y].Cell, box.Cell);
        EXPECT_EQ(g.screen.BasePic, before);
        EXPECT_EQ(g.run.NextCid, kCCurve) << "the offer stays";
        EXPECT_EQ(g.run.NextRot, 3);
        EXPECT_EQ(g.run.ScoreGoing, 100);
    }
}

// The overlay cost is 5 per lay, as the rows show: 100 stays 100 on an empty box, then 95 and 90.
// The third row lays over the cell laid by the second, so the cost also applies to a cell without
// marks.
TEST_F(Placement, EmptyBoxCostsNothingAnOccupiedOneTheOverlayCost) {
    SetUpStage();
    const struct {
        int x, y;
        int32_t scoreAfter;
    } cases[] = {
        {4, 4, 100},  // empty
        {3, 4, 95},   // over a replaceable cell
        {3, 4, 90},   // and once more
    };
    for (const auto& c : cases) {
        p.ClearLog();
        // The offer is read before the click, because a successful lay replaces it.
        const int16_t cid = g.run.NextCid, rot = g.run.NextRot;
        Click(c.x, c.y);
        EXPECT_EQ(g.run.ScoreGoing, c.scoreAfter);
        EXPECT_EQ(g.board.WorkGame.Box[c.x][c.y].Cell, cid);
        EXPECT_EQ(g.board.WorkGame.Box[c.x][c.y].Rot, rot);
        EXPECT_EQ(g.board.WorkGame.Box[c.x][c.y].BoxAttr, 0) << "marks go with the old cell";
        EXPECT_EQ(CountLog("sound file=\"Click.wav\""), 1);
        // A pixel 5 pixels inside the box's corner shows the newly laid cell's picture at its
        // rotation.
        EXPECT_EQ(BasePixel(BoxToPixelX(c.x) + 5, BoxToPixelY(c.y) + 5), CellColour(cid, rot));
        g.run.NextCid = kCStraight;  // new offers are drawn from the dice; keep them known
        g.run.NextRot = 1;
    }
}

// The box takes NextBoxAttr from the offer. The disc drawn at the box's centre, 40 pixels in,
// shows that state.
TEST_F(Placement, ATurntableCellTakesTheOfferedState) {
    SetUpStage();
    g.run.NextCid = kCTurntable;
    g.run.NextRot = 1;
    g.run.NextBoxAttr = 2;
    Click(4, 4);
    EXPECT_EQ(g.board.WorkGame.Box[4][4].BoxAttr, 2);
    EXPECT_EQ(BasePixel(BoxToPixelX(4) + 40, BoxToPixelY(4) + 40), DiscColour(2));
}

// The board starts at pixel (20, 10) and boxes are 81 pixels apart, with fractions dropped. For
// example x 100.9 gives (100.9 − 20) / 81 ≈ 0.999, so column 0, while 101 gives exactly 1. The
// board is 8 by 6 boxes, so 20 + 81 * 8 = 668 is outside it and 667.5 falls in column 7.
TEST_F(Placement, ClickGeometry) {
    SetUpStage();
    const struct {
        double x, y;
        int bx, by;  // -1: nothing laid
    } cases[] = {
        {19, 50, -1, -1},
        {50, 9, -1, -1},
        {19.99, 9.99, -1, -1},
        {20, 10, 0, 0},
        {100.9, 90.9, 0, 0},
        {101, 91, 1, 1},
        {20 + 81 * 8, 50, -1, -1},
        {50, 10 + 81 * 6, -1, -1},
        {20 + 81 * 8 - 0.5, 10 + 81 * 6 - 0.5, 7, 5},
    };
    for (const auto& c : cases) {
        // Each case starts from a cleared board, so at most one straight cell can appear and the
        // scan below finds the lay's box alone.
        ClearBoard();
        Put(6, 2, kCStart);
        g.run.NextCid = kCStraight;
        p.ClearLog();
        BoardMouseDown(g, 1, c.x, c.y);
        int laid = 0;
        for (int x = 0; x < g.board.MaxBoxX; ++x)
            for (int y = 0; y < g.board.MaxBoxY; ++y)
                if (g.board.WorkGame.Box[x][y].Cell == kCStraight) {
                    ++laid;
                    EXPECT_EQ(x, c.bx) << c.x << "," << c.y;
                    EXPECT_EQ(y, c.by) << c.x << "," << c.y;
                }
        EXPECT_EQ(laid, c.bx >= 0 ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST_F(Placement, ClicksOnlyInTheCountdownAndWhileRunning) {
    for (int16_t mode : {kModeIdle, kModeReady, kModeRunning, kModeDialog}) {
        ClearBoard();
        Put(6, 2, kCStart);
        g.run.GameMode = mode;
        g.run.NextCid = kCStraight;
        Click(1, 1);
        // A non-zero Cell means something was laid. Only the countdown (kModeReady) and the
        // running mode accept it.
        EXPECT_EQ(g.board.WorkGame.Box[1][1].Cell != 0, mode == kModeReady || mode == kModeRunning) << "mode " << mode;
    }
}

// A spurt shows as MoveTimer_Interval dropping from 40 to 0. The rows give the setting, the
// button, whether the press is on the panel, its x position, and whether a spurt is expected.
TEST_F(Placement, RightAndMiddleButtons) {
    const struct {
        int32_t opt;
        int button;
        bool onPanel;
        double x;
        bool spurts;
    } cases[] = {
        {1, 2, false, 5, true},    // spurt even in the board's margin
        {1, 2, false, 200, true},
        {1, 2, true, 40, true},
        {0, 2, false, 200, false},
        {3, 2, true, 40, false},   // launch settings do nothing on the panel
        {1, 4, false, 200, false}, // the middle button never spurts
    };
    for (const auto& c : cases) {
        SetUpStage();
        g.options.OptRhtClick = c.opt;
        g.run.MoveTimer_Interval = 40;
        if (c.onPanel)
            NextMouseDown(g, c.button, c.x, 100);
        else
            BoardMouseDown(g, c.button, c.x, 100);
        EXPECT_EQ(g.run.MoveTimer_Interval == 0, c.spurts) << "opt " << c.opt << " button " << c.button;
        // (200, 100) on the board maps to box (2, 2.22 → 2, 1.11 → 1) = (2, 1), the box a laying
        // click would have filled.
        EXPECT_EQ(g.board.WorkGame.Box[2][1].Cell, 0) << "other buttons lay nothing";
    }
}

TEST_F(Placement, LayingOverTheVehicleRedrawsItOnTop) {
    SetUpStage();
    // The vehicle's sprite (on the start box's middle) reaches 10 pixels into no
    // other box, so move it to the start box's west edge first.
    MoveStep(g);
    for (int i = 0; i < 9; ++i) MoveStep(g);  // dot 80: the sprite overlaps box (5, 2)
    // Asserted rather than expected, because the pixel checks below only hold with the sprite at
    // dot 80.
    ASSERT_EQ(g.run.CurRunDot, 80);
    const int16_t vx = g.run.VehiX;
    g.run.NextCid = kCStraight;
    g.run.NextRot = 0;
    Click(5, 2);
    // Laying a cell under the vehicle leaves its position unchanged and only redraws it.
    EXPECT_EQ(g.run.VehiX, vx);
    EXPECT_EQ(VehiclePixel(), VehicleColour(8)) << "vehicle drawn over the new cell";
    // Its saved background is now the new cell, so the next step's erase restores the new cell.
    EXPECT_EQ(g.screen.SavePic.At(0, 10), CellColour(kCStraight, 0));
}

// Left from column 0 wraps to the last column. KeyDone then blocks a second cursor move until the
// next movement step clears it. The key is set to 0 to show it was consumed.
TEST_F(Placement, KeyboardCursorWrapsAndMovesOncePerStep) {
    SetUpStage();
    g.options.OptUseKey = -1;
    g.run.KeyCurX = 0;
    g.run.KeyCurY = 0;
    g.run.KeyDone = kFalse;
    DrawKeyCursor(g);
    int16_t key = 37;  // left
    WindowKeyDown(g, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g.run.KeyCurX, g.board.MaxBoxX - 1);
    EXPECT_EQ(g.run.KeyDone, kTrue);
    key = 38;  // up, within the same step
    WindowKeyDown(g, key);
    EXPECT_EQ(g.run.KeyCurY, 0) << "one move per movement step";
    // The next due step clears KeyDone.
    p.Sleep(20);
    RunTimedStep(g);
    EXPECT_EQ(g.run.KeyDone, kFalse);
    key = 38;
    WindowKeyDown(g, key);
    // Up from row 0 wraps to the last row.
    EXPECT_EQ(g.run.KeyCurY, g.board.MaxBoxY - 1);
}

// Space (32) depends on OptUseKey. With -1 it lays the offer at the cursor, or beeps on the
// vehicle's box. With 0 it spurts instead.
TEST_F(Placement, SpaceLaysAtTheCursorOrSpurts) {
    SetUpStage();
    g.options.OptUseKey = -1;
    g.run.KeyCurX = 6;
    g.run.KeyCurY = 2;
    int16_t key = 32;
    WindowKeyDown(g, key);
    EXPECT_EQ(p.Log(), (std::vector<std::string>{"beep"})) << "the cursor is on the vehicle's box";
    g.run.KeyCurX = 4;
    WindowKeyDown(g, key = 32);
    // kCCurve is the offer set by SetUpStage.
    EXPECT_EQ(g.board.WorkGame.Box[4][2].Cell, kCCurve);
    g.options.OptUseKey = 0;
    WindowKeyDown(g, key = 32);
    EXPECT_EQ(g.run.MoveTimer_Interval, 0);
}

TEST_F(Placement, KeysWhileIdleAndEscape) {
    g.run.GameMode = kModeIdle;
    // While idle none of these keys is consumed, and they leave the movement timer alone.
    for (int16_t k : {13, 32, 37, 65}) {
        int16_t key = k;
        WindowKeyDown(g, key);
        EXPECT_EQ(key, k) << "not consumed while idle";
    }
    EXPECT_NE(g.run.MoveTimer_Interval, 0);
    int16_t esc = 27;
    // Escape ends the program by throwing ProgramEnded, after logging a help command.
    EXPECT_THROW(WindowKeyDown(g, esc), ProgramEnded);
    EXPECT_TRUE(p.LogHas("help command=2"));
}

// The cursor frame is drawn by XOR with white, so drawing it a second time restores the picture
// exactly. The frame begins 2 pixels inside the box. Its left edge is inverted and a point 30
// pixels inside is not.
TEST_F(Placement, CursorFrameIsInvertedAndTwiceLeavesThePicture) {
    SetUpStage();
    g.run.KeyCurX = 3;
    g.run.KeyCurY = 1;
    const Image before = g.screen.BasePic;
    DrawKeyCursor(g);
    const int left = BoxToPixelX(3) + 2, top = BoxToPixelY(1) + 2;
    EXPECT_EQ(BasePixel(left, top + 30), before.At(left, top + 30) ^ kWhite);
    EXPECT_EQ(BasePixel(left + 30, top + 30), before.At(left + 30, top + 30)) << "inside untouched";
    DrawKeyCursor(g);
    EXPECT_EQ(g.screen.BasePic, before);
}

TEST_F(Placement, ArrowKeyMenuBeforeAnyGameTogglesTheCursorSafely) {
    // A fresh program: no stage has been played, the board is empty.
    g.options.OptUseKey = -1;
    g.run.GameMode = kModeIdle;
    g.run.KeyCurX = 0;
    g.run.KeyCurY = 0;
    const Image before = g.screen.BasePic;
    MenuUseKey_Click(g);
    EXPECT_EQ(g.options.OptUseKey, 0);
    // With no stage played, turning the arrow-key option off still draws the inverted frame at box
    // (0, 0).
    EXPECT_EQ(g.screen.BasePic.At(BoxToPixelX(0) + 1, BoxToPixelY(0) + 30), before.At(BoxToPixelX(0) + 1, BoxToPixelY(0) + 30) ^ kWhite);
    MenuUseKey_Click(g);
    EXPECT_EQ(g.options.OptUseKey, -1);
    // Turning it back on inverts the frame again, restoring the original picture, and no message
    // box is shown.
    EXPECT_EQ(g.screen.BasePic, before);
    EXPECT_FALSE(p.LogHas("msgbox"));
}

}  // namespace
}  // namespace ralvo::testing
