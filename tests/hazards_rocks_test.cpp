/*
 * Tests for rolling rocks on the board. They cover where StartRock places a new rock, when
 * RollRock takes a rock off the board or ends the run, and why only the moving rock breaks up when
 * two meet. They also cover how break-up frames advance with MoveStep and how DrawRocks and
 * EraseSprites layer and restore the sprites. Each test writes the rock slots in g.hazards
 * directly, sets RockMode to the count of rocks in play, and then calls the game function under
 * test.
 */
#include <gtest/gtest.h>

#include "extras/debug_commands.h"
#include "hazard_fixture.h"

namespace ralvo::testing {
namespace {

using Rocks = HazardTest;

// The 8 x 6 board picture is 688 x 506 pixels.
constexpr int kW = 688;
constexpr int kH = 506;

// The random draws are used in order: a side axis out of 2, an end out of 2, then a row out of 6
// or a column out of 8. The cases put row r at y = 10 + 81 * r and column c at x = 20 + 81 * c,
// with the rock's corner 30 pixels into the box. For example, row 2 gives 10 + 162 + 30 = 202. The
// rock starts off the board beside the edge it enters from and steps one pixel per roll toward the
// board.
TEST_F(Rocks, EnterAtTheirEdgeOnTheMiddleOfARowOrColumn) {
    const struct {
        int axis, end, index;
        int16_t x, y, dx, dy;
    } cases[] = {
        {0, 0, 2, -21, 10 + 81 * 2 + 30, 1, 0},          // from the left, right edge at the board's edge
        {0, 1, 5, kW + 21, 10 + 81 * 5 + 30, -1, 0},     // from the right, one sprite further out
        {1, 0, 0, 20 + 30, -21, 0, 1},                   // from the top
        {1, 1, 7, 20 + 81 * 7 + 30, kH + 21, 0, -1},     // from the bottom
    };
    for (const auto& c : cases) {
        // Clearing slot 0 and the counter on each pass lets StartRock take slot 0 again and count
        // the rock as the only one.
        g.hazards.CurRock[0] = RockRec{};
        g.hazards.RockMode = 0;
        g.rng = RngGiving({{2, c.axis}, {2, c.end}, {c.axis == 0 ? 6 : 8, c.index}});
        StartRock(g);
        const RockRec& r = g.hazards.CurRock[0];
        EXPECT_EQ(g.hazards.RockMode, 1);
        EXPECT_EQ(r.RockSts, 1);
        EXPECT_EQ(r.RollX, c.x) << c.axis << c.end;
        EXPECT_EQ(r.RollY, c.y) << c.axis << c.end;
        EXPECT_EQ(r.RdifX, c.dx);
        EXPECT_EQ(r.RdifY, c.dy);
    }
}

TEST_F(Rocks, LeaveOnlyBeyondTheirLimit) {
    // The last position at which each rock still rolls; one more pixel takes it off.
    const RockRec cases[] = {
        {1, kW - 1, 40, 1, 0},
        {1, -20, 40, -1, 0},
        {1, 50, kH - 1, 0, 1},
        {1, 50, -20, 0, -1},
    };
    // The vehicle is far from the tracks at y = 40 and x = 50, so no crash ends the run during
    // these rolls.
    g.run.VehiX = 300;
    g.run.VehiY = 300;
    for (const RockRec& c : cases) {
        g.hazards.CurRock[3] = c;
        g.hazards.RockMode = 1;
        // From kW - 1 the first roll reaches kW and the rock keeps rolling. The second roll passes
        // the limit, frees the slot and lowers RockMode from 1 to 0. On the left side, -20 rolls
        // to -21 and then to -22.
        RollRock(g, 3);
        EXPECT_EQ(g.hazards.CurRock[3].RockSts, 1) << c.RollX << "," << c.RollY;
        RollRock(g, 3);
        EXPECT_EQ(g.hazards.CurRock[3].RockSts, 0) << c.RollX << "," << c.RollY;
        EXPECT_EQ(g.hazards.RockMode, 0);
    }
}

TEST_F(Rocks, CrashTheVehicleWithinTheDistanceLimit) {
    // Corner offsets after the roll: squared distance 185 and 162 crash, 193 and 338 pass.
    const struct {
        int dx, dy;
        bool crash;
    } cases[] = {{13, 4, true}, {9, 9, true}, {12, 7, false}, {13, 13, false}};
    for (const auto& c : cases) {
        ClearBoard();
        Put(0, 5, kCStart, 2);
        BeginRunning();
        // The rock starts one pixel short of the offset and rolls +1, so the roll lands it exactly
        // at (dx, dy) from the vehicle's corner. A crash shows as GameMode idle together with
        // LastRunEnd set to Rock.
        g.hazards.CurRock[0] = RockRec{1, static_cast<int16_t>(g.run.VehiX + c.dx - 1), static_cast<int16_t>(g.run.VehiY + c.dy), 1, 0};
        g.hazards.RockMode = 1;
        g.run.LastRunEnd = RunEnd::None;
        RollRock(g, 0);
        EXPECT_EQ(g.run.GameMode == kModeIdle, c.crash) << c.dx << "," << c.dy;
        EXPECT_EQ(g.run.LastRunEnd == RunEnd::Rock, c.crash) << c.dx << "," << c.dy;
        EXPECT_EQ(g.hazards.CurRock[0].RockSts, 1) << "a rock that hits the vehicle rolls on";
    }
}

TEST_F(Rocks, OnlyTheMovingRockBreaksUpWhenTwoMeet) {
    // Corner offsets after the roll: squared distance 169 breaks the mover, 170 does not.
    const struct {
        int dx, dy;
        bool breaks;
    } cases[] = {{13, 0, true}, {13, 1, false}, {12, 5, true}, {11, 7, false}};
    g.run.VehiX = 600;
    g.run.VehiY = 450;
    for (const auto& c : cases) {
        g.hazards.CurRock[0] = RockRec{1, 100, 100, 1, 0};
        // Rock 1 sits at 101 + dx, so after rock 0 rolls from 100 to 101 their corners are (dx,
        // dy) apart: 12 * 12 + 5 * 5 = 169 breaks, while 11 * 11 + 7 * 7 = 170 does not.
        g.hazards.CurRock[1] = RockRec{1, static_cast<int16_t>(101 + c.dx), static_cast<int16_t>(100 + c.dy), -1, 0};
        g.hazards.RockMode = 2;
        // Counting before the roll means only the crash sound from this roll is measured.
        const int crashes = CountLog("Crash.wav");
        RollRock(g, 0);
        EXPECT_EQ(g.hazards.CurRock[0].RockSts, c.breaks ? 2 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(g.hazards.CurRock[1].RockSts, 1);
        EXPECT_EQ(CountLog("Crash.wav") - crashes, c.breaks ? 1 : 0);
    }
}

TEST_F(Rocks, BreakingUpShowsFramesTwoThreeFourOneStepEach) {
    const Image board = g.screen.BasePic;
    g.hazards.CurRock[4] = RockRec{2, 200, 200, 1, 0};
    g.hazards.RockMode = 1;
    g.tables.SpeedParam[0][4] = 3;  // three rolls per step, yet one frame per step
    DrawRocks(g);            // as the step that broke it up ends
    // Each pass checks the rock's middle pixel (corner 200 plus 10) for the current frame, then
    // lets one MoveStep advance exactly one frame. After frame 4 the next step removes the rock,
    // drops RockMode to 0 and puts the board pixel back.
    for (int frame : {2, 3, 4}) {
        EXPECT_EQ(BasePixel(210, 210), RockColour(frame));
        EXPECT_EQ(g.hazards.CurRock[4].RollX, 200) << "a breaking rock does not move";
        MoveStep(g);
    }
    EXPECT_EQ(g.hazards.CurRock[4].RockSts, 0);
    EXPECT_EQ(g.hazards.RockMode, 0);
    EXPECT_EQ(BasePixel(210, 210), board.At(210, 210));
}

TEST_F(Rocks, StandStillWhenTheSpeedRowGivesThemNoRolls) {
    // With zero rolls per step, over five steps a rolling rock (status 1) does not move and a
    // breaking rock (status 3) does not advance its frame.
    g.tables.SpeedParam[0][4] = 0;
    g.hazards.CurRock[0] = RockRec{1, 100, 40, 1, 0};
    g.hazards.CurRock[1] = RockRec{3, 300, 40, 1, 0};
    g.hazards.RockMode = 2;
    for (int i = 0; i < 5; ++i) MoveStep(g);
    EXPECT_EQ(g.hazards.CurRock[0].RollX, 100);
    EXPECT_EQ(g.hazards.CurRock[1].RockSts, 3);
}

TEST_F(Rocks, TheTimerKeepsToTheStageLimitTheDebugCommandOnlyToTen) {
    g.run.RockRate = 1;  // a start on every tick while the limit allows
    g.run.RockLimit = 3;
    g.run.TakeOffRate = 0;
    g.run.VehiX = -500;  // far from every rock track
    g.run.VehiY = -500;
    for (int i = 0; i < 6; ++i) GameTimer_Timer(g);
    EXPECT_EQ(g.hazards.RockMode, 3);
    // Only seven of the twelve clicks start a rock, because the debug command stops at ten rocks
    // in play; each rock takes a slot of its own.
    for (int i = 0; i < 12; ++i) MenuDebugRock_Click(g);
    EXPECT_EQ(g.hazards.RockMode, 10);
    int used = 0;
    for (const RockRec& r : g.hazards.CurRock) used += r.RockSts != 0;
    EXPECT_EQ(used, 10);
}

TEST_F(Rocks, AreDrawnAboveTheVehicleAndPutBackInReverseOrder) {
    const Image before = g.screen.BasePic;
    g.hazards.CurRock[0] = RockRec{1, 100, 100, 0, 0};
    g.hazards.CurRock[1] = RockRec{1, 110, 100, 0, 0};  // overlaps rock 0
    g.hazards.RockMode = 2;
    DrawRocks(g);
    // Rock 1 covers x 110 to 130, so x = 125 lies only inside it, and its colour shows that rock 1
    // was drawn over rock 0.
    EXPECT_EQ(BasePixel(125, 110), RockColour((110 + 100) % 2));
    // Rock 1's saved background holds part of rock 0's sprite, so erasing rock 1 before rock 0 is
    // what brings back the original. The loop checks the whole 31 x 21 area the two sprites cover.
    EraseSprites(g.hazards, g.run, g.screen);
    for (int y = 100; y < 121; ++y)
        for (int x = 100; x < 131; ++x) ASSERT_EQ(BasePixel(x, y), before.At(x, y)) << x << "," << y;
}

TEST_F(Rocks, AStartWithoutAFreeSlotIsAnInternalError) {
    for (RockRec& r : g.hazards.CurRock) r = RockRec{1, -100, -100, 0, 0};
    // Every slot is marked in use while RockMode says 3, so StartRock finds no free slot, ends the
    // program through ProgramEnded and logs its internal error line exactly once.
    g.hazards.RockMode = 3;  // fewer counted than the slots in use
    EXPECT_THROW(StartRock(g), ProgramEnded);
    EXPECT_EQ(CountLog("内部ロジックエラー 160"), 1);
}

}  // namespace
}  // namespace ralvo::testing
