/*
 * Tests movement timing: speed-row selection, step scheduling across a tick-counter wrap, the
 * countdown, the random draws of a game-timer tick, and the display performance warning. Timing
 * builds a long straight track and loads custom speed rows. Performance adds RunSteps, which sets
 * a simulated board-refresh cost and runs until a given number of board refreshes. Tests drive the
 * headless clock through Sleep and RunUntil and read the results from StepDueInMs, run fields and
 * the platform log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace ralvo::testing {
namespace {

class Timing : public GameTest {
public:
    // A long straight track west of the start box (7, 2) on a wide board.
    void LongTrack() {
        SetBoardSize(18, 6);
        ClearBoard();
        // The start sits at column 17, the east edge, with straights in every column west of it
        // down to 0.
        Put(17, 2, kCStart);
        for (int x = 16; x >= 0; --x) Put(x, 2, kCStraight);
    }
    // Overwrites the first rows of SpeedParam in the order given and sets SpeedParamLine to the
    // number given.
    void Rows(std::initializer_list<ParamRow> rows) {
        int i = 0;
        for (const auto& r : rows) g.tables.SpeedParam[i++] = r;
        g.tables.SpeedParamLine = static_cast<int16_t>(i);
    }
};

// A row is chosen when the interval is at least its first field. The step is the interval divided
// by the second field: 250 / 4 = 62 and 199 / 2 = 99. Kinds 2 to 4 return the remaining fields
// unchanged.
TEST_F(Timing, SpeedRowIsTheFirstWhoseThresholdIsMet) {
    Rows({{200, 4, 1, 2, 3}, {100, 2, 2, 3, 4}, {0, 1, 8, 4, 5}});
    const struct {
        int32_t interval;
        int16_t row, stepMs, dots, plane, rocks;
    } cases[] = {
        {250, 0, 62, 1, 2, 3}, {200, 0, 50, 1, 2, 3}, {199, 1, 99, 2, 3, 4},
        {100, 1, 50, 2, 3, 4}, {99, 2, 99, 8, 4, 5},  {0, 2, 0, 8, 4, 5},
        {-5, 0, -2, 1, 2, 3},  // no row applies: row 0
    };
    for (const auto& c : cases) {
        g.run.MoveTimer_Interval = c.interval;
        SelectSpeed(g.run, g.tables);
        EXPECT_EQ(g.run.CurSpeedIndex, c.row) << c.interval;
        EXPECT_EQ(SpeedValue(g, 0), c.stepMs) << c.interval;
        EXPECT_EQ(SpeedValue(g, 2), c.dots);
        EXPECT_EQ(SpeedValue(g, 3), c.plane);
        EXPECT_EQ(SpeedValue(g, 4), c.rocks);
    }
}

// A divisor of 0 skips the division, and the step equals the stage interval.
TEST_F(Timing, DivisorZeroStepsAtTheStageInterval) {
    Rows({{0, 0, 1, 1, 1}});
    g.run.MoveTimer_Interval = 300;
    SelectSpeed(g.run, g.tables);
    EXPECT_EQ(SpeedValue(g, 0), 300);
}

// Kind 1 is not a valid speed kind, so SpeedValue ends the program with error 201.
TEST_F(Timing, UnknownSpeedKindIsAnInternalError) {
    EXPECT_THROW(SpeedValue(g, 1), ProgramEnded);
    EXPECT_TRUE(p.LogHas("text=\"内部ロジックエラー 201\""));
}

// The bases are 0, just below the unsigned wrap and just below the signed maximum, so the counter
// wraps or changes sign within the 12 steps.
TEST_F(Timing, StepsKeepTheirIntervalAcrossTheCounterWrap) {
    for (uint32_t base : {0u, 0xFFFFFFFFu - 95u, 0x7FFFFFFFu - 95u}) {
        // The counter reads base at the start, so it wraps (or turns negative) after a few steps.
        p.SetTickBase(base - static_cast<uint32_t>(p.Now()));
        LongTrack();
        BeginRunning();
        std::vector<int64_t> stepTimes;
        int16_t lastDot = g.run.CurRunDot;
        RunUntil([&] {
            if (g.run.CurRunDot != lastDot) stepTimes.push_back(p.Now()), lastDot = g.run.CurRunDot;
            return stepTimes.size() >= 12;
        });
        ASSERT_EQ(stepTimes.size(), 12u);
        // Every step must be exactly 20 ms after the previous one, even across the wrap.
        for (size_t i = 1; i < stepTimes.size(); ++i) EXPECT_EQ(stepTimes[i] - stepTimes[i - 1], 20) << "base " << base;
        EXPECT_EQ(StepDueInMs(g), 20);
        // After a 7 ms sleep the remaining time drops from 20 to 13.
        p.Sleep(7);
        EXPECT_EQ(StepDueInMs(g), 13);
    }
}

// Covers every case: -1 with the clock off, the full 20 ms just after starting, 0 when overdue (25
// ms past a 20 ms step), back to 20 after a step, and 0 right after Spurt.
TEST_F(Timing, StepDueInMs) {
    LongTrack();
    EXPECT_EQ(StepDueInMs(g), -1) << "clock off";
    BeginRunning();
    EXPECT_EQ(StepDueInMs(g), 20);
    p.Sleep(25);
    EXPECT_EQ(StepDueInMs(g), 0);
    RunTimedStep(g);
    EXPECT_EQ(StepDueInMs(g), 20);
    Spurt(g);
    EXPECT_EQ(StepDueInMs(g), 0);
    g.run.GameMode = kModeReady;
    EXPECT_EQ(StepDueInMs(g), -1) << "interval 0 before the run: wait for an event";
}

// BeginRun leaves the game in its countdown. A timed step there restarts the step clock but leaves
// the vehicle on its dot.
TEST_F(Timing, CountdownStepsTheClockButNothingMoves) {
    LongTrack();
    BeginRun();
    const int16_t dot = g.run.CurRunDot;
    p.Sleep(20);
    RunTimedStep(g);
    EXPECT_EQ(g.run.CurRunDot, dot);
    EXPECT_EQ(StepDueInMs(g), 20) << "the step clock ticked";
}

// Random values used by one game-timer tick, per state.
TEST_F(Timing, GameTimerDrawsOnlyWhereItShould) {
    const struct {
        const char* name;
        int16_t mode;
        int32_t ready;
        int16_t takeOff, rockRate, rockLimit, rockMode;
        int draws;
    } cases[] = {
        // Rates this large make a hit practically impossible for the fixed seed, so
        // only the draws themselves are counted.
        {"running, both chances", kModeRunning, 0, 32000, 32000, 1, 0, 2},
        {"rock limit reached", kModeRunning, 0, 32000, 32000, 1, 1, 1},
        {"no take-offs", kModeRunning, 0, 0, 32000, 1, 0, 1},
        {"countdown", kModeReady, 3, 32000, 32000, 1, 0, 0},
        {"countdown ends on this tick", kModeReady, 1, 32000, 32000, 1, 0, 0},
        {"idle", kModeIdle, 0, 32000, 32000, 1, 0, 0},
        {"dialog open", kModeDialog, 0, 32000, 32000, 1, 0, 0},
    };
    for (const auto& c : cases) {
        g.run.GameMode = c.mode;
        g.run.ReadyCount = c.ready;
        g.run.TakeOffRate = c.takeOff;
        g.run.RockRate = c.rockRate;
        g.run.RockLimit = c.rockLimit;
        g.hazards.RockMode = c.rockMode;
        g.run.TimeOutCount = 100;
        // The generator is copied before the tick, and the copy is advanced by the expected number
        // of draws. Their next values then match only if the tick drew exactly that many.
        Rng peek = g.rng;
        GameTimer_Timer(g);
        for (int i = 0; i < c.draws; ++i) peek.Uniform();
        EXPECT_EQ(g.rng.Uniform(), peek.Uniform()) << c.name;
        // TimeOutCount drops by one per tick only in the ready and running modes.
        EXPECT_EQ(g.run.TimeOutCount, c.mode == kModeReady || c.mode == kModeRunning ? 99 : 100) << c.name;
    }
}

class Performance : public Timing {
public:
    // Runs `steps` movement steps on a display that needs refreshMs per board refresh.
    void RunSteps(int steps, int refreshMs) {
        p.boardRefreshMs = refreshMs;
        // Each movement step refreshes the board once.
        const int target = p.RefreshCount(kBasePic) + steps;
        ASSERT_TRUE(RunUntil([&] { return p.RefreshCount(kBasePic) >= target; }));
        // The refresh cost is reset so later steps run at no simulated cost.
        p.boardRefreshMs = 0;
    }
    int Warnings() const { return CountLog("title=\"性能問題\""); }
};

// Interval 4000 gives 2000 ms steps, and a 2001 ms refresh is just slower than that. The warning
// comes on the 50th measured step, sets DispSlow, restarts TickCount, and never repeats.
TEST_F(Performance, WarnsOnceWhenDrawingTakesLongerThanTheInterval) {
    LongTrack();
    g.run.MoveTimer_Interval = 4000;  // 2000 ms steps keep the vehicle on the board
    BeginRunning();
    g.run.TimeOutCount = 100000;
    RunSteps(49, 2001);
    EXPECT_EQ(Warnings(), 0) << "not before 50 measured steps";
    RunSteps(1, 2001);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(p.LogHas("msgbox style=48 title=\"性能問題\" text=\"ビデオ性能が十分ではありません\\r\\n\\n"
                         "[Ｆ１]を押してヘルプを見てください\" help=\"Ralvo.HLP\" topic=101"));
    EXPECT_EQ(g.run.DispSlow, kTrue);
    EXPECT_EQ(g.run.TickCount, 0) << "statistics restart";
    RunSteps(50, 2001);
    EXPECT_EQ(Warnings(), 1) << "never twice";
}

// A refresh of exactly 2000 ms does not warn, so drawing must take strictly longer than the step.
// OptSkipPCValidate 1 switches the check off, and spurting never triggers it.
TEST_F(Performance, NoWarningWhenFastEnoughSkippedOrSpurting) {
    const struct {
        const char* name;
        int refreshMs;
        int32_t skip;
        bool spurt;
    } cases[] = {
        {"drawing takes the whole interval", 2000, 0, false},
        {"check switched off", 2500, 1, false},
        {"spurting", 5, 0, true},
    };
    for (const auto& c : cases) {
        LongTrack();
        g.run.MoveTimer_Interval = 4000;
        g.options.OptSkipPCValidate = c.skip;
        g.run.DispSlow = kFalse;
        BeginRunning();
        if (c.spurt) {
            Rows({{0, 2, 0, 1, 1}});  // the spurt row moves nothing, so the board is never left
            Spurt(g);
        }
        p.ClearLog();
        RunSteps(120, c.refreshMs);
        EXPECT_EQ(Warnings(), 0) << c.name;
        if (c.spurt) {
            // While spurting, TickCount keeps growing past the 50 steps at which a warning would
            // have reset it.
            EXPECT_GT(g.run.TickCount, 50) << "spurting never resets the statistics";
        }
    }
}

TEST_F(Performance, DebugCaptionShowsTheMeasurements) {
    LongTrack();
    g.run.MoveTimer_Interval = 4000;
    g.options.OptDebug = -1;
    g.options.OptSkipPCValidate = 1;
    // This text is appended after the title in the window caption.
    g.screen.DebugInfo = " mov=4000";
    BeginRunning();
    // The loop figure is 48 x 2000 = 96000 divided by 49, which truncates to 1959. Show=30 matches
    // the refresh cost set here, and min is the 2000 ms step.
    RunSteps(50, 30);
    // Intervals are summed from the third measured step on (48 of 2000 ms) and divided by 49.
    EXPECT_EQ(p.Caption(), "ラルボ  mov=4000 - show=30 loop=1959 min=2000");
}

}  // namespace
}  // namespace ralvo::testing
