// Spurts and zero step intervals, driven like the main loop: the loop must wait
// for the game timer while nothing can move, and a vehicle running at full speed
// must still meet its time limit.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace ralvo::testing {
namespace {

using Spurting = GameTest;

TEST_F(Spurting, SpurtDuringTheCountdownWaitsForTheCountdownThenRunsAtFullSpeed) {
    StraightsWestOfStart();
    SlowAndSpurtRows();
    g.run.TimeOutCount = 60;
    BeginRun();
    const int64_t t0 = p.Now();
    const int16_t x0 = g.run.VehiX;
    p.Sleep(10);
    int16_t key = 13;
    WindowKeyDown(g, key);
    EXPECT_EQ(g.run.CurSpeedIndex, 1);
    EXPECT_EQ(StepDueInMs(g), -1) << "nothing is due before the vehicle runs";

    // Each pass waits for the next timer tick: three passes end the countdown.
    ASSERT_TRUE(RunUntil([&] { return g.run.GameMode == kModeRunning; }, 5));
    EXPECT_EQ(p.Now(), t0 + 3000);
    EXPECT_EQ(g.run.ReadyCount, 0);
    EXPECT_EQ(g.run.TimeOutCount, 57);
    EXPECT_EQ(g.run.VehiX, x0 - 8) << "the pass that ended the countdown ran the first spurt step";
    EXPECT_EQ(StepDueInMs(g), 0);
    Pass();
    EXPECT_EQ(g.run.VehiX, x0 - 16) << "eight dots on every pass";
}

TEST_F(Spurting, ClosedLoopAtFullSpeedEndsByTimeUp) {
    ClearBoard();
    Put(3, 2, kCStart);
    BeginRun();
    // Lay a closed track from the start box's exit back into its entry side.
    const auto loop = Route(g.run.CurBoxX, g.run.CurBoxY, StartExit(), {kCStraight, kCCurve},
                            [&](int x, int y, int entry) { return x == 3 && y == 2 && entry == g.run.CurEntDir; });
    ASSERT_TRUE(loop);
    for (const Lay& l : *loop) Put(l.x, l.y, l.cell, l.rot);
    g.run.TimeOutCount = 5;
    g.run.ScoreGoing = 0;
    int16_t key = 13;
    WindowKeyDown(g, key);
    const int64_t t0 = p.Now();
    p.ClearLog();

    ASSERT_TRUE(RunUntilOver());
    EXPECT_EQ(p.Now(), t0 + 5000 + 1000) << "TIME UP on the fifth tick, then EndGame's wait";
    EXPECT_EQ(g.run.TimeOutCount, 0);
    EXPECT_EQ(MessagePixel(), MessageColour(2)) << "TIME UP";
    EXPECT_EQ(CountLog("Crash.wav"), 0);
    // Two running seconds at one pass per virtual millisecond, four dots per pass.
    const int32_t boxes = g.run.ScoreGoing / g.run.ScoreCellPass;
    EXPECT_GT(boxes, static_cast<int32_t>(loop->size()) * 10) << "the vehicle went round many times";
}

TEST_F(Spurting, StageWhoseIntervalIsZeroCountsDownThenStepsOnEveryPass) {
    StraightsWestOfStart();
    g.run.MoveTimer_Interval = 0;
    g.run.TimeOutCount = 60;
    BeginRun();
    const int64_t t0 = p.Now();
    const int16_t x0 = g.run.VehiX;
    ASSERT_TRUE(RunUntil([&] { return g.run.GameMode == kModeRunning; }, 5));
    EXPECT_EQ(p.Now(), t0 + 3000);
    ASSERT_TRUE(RunUntilOver());
    EXPECT_EQ(g.run.CurBoxX, -1) << "ran off the board at the west edge";
    EXPECT_LT(g.run.VehiX, x0);
    EXPECT_EQ(CountLog("Crash.wav"), 1);
}

}  // namespace
}  // namespace ralvo::testing
