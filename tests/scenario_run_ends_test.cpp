// Whole runs on hand-made boards, driven like the main loop: ready countdown,
// timed steps, the game timer, and every way a run can end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace ralvo::testing {
namespace {

using RunEnds = GameTest;

// Picks which set of checks Play applies after the run. Crash expects the crash waits, the crash
// sound and GAME OVER. Goal expects the goal sound, GOAL and the flags for loading the next stage.
enum class End { Crash, Goal };

// The vehicle starts on (6, 2) heading west, so the next box is (5, 2).
struct RunCase {
    std::string name;
    int startX;
    // Lays this case's cells after the board is cleared and the start box is put at (startX, 2),
    // so the callback may add to or overwrite the start row.
    std::function<void(GameTest&)> board;
    // Stage score when the run begins. The two goal cases differ only here, -11 against -10, and
    // their names tie these to a score below zero and to exactly zero on reaching the goal.
    int32_t scoreGoing;
    End end;
    int lastDrawnBox;  // column of the box the vehicle was last drawn in
    RunEnd why;        // what the game records as the end
};

class RunEndsTable : public GameTest {
public:
    // Builds the case's board, resets the run counters and starts the run. It then drives passes
    // until the game is idle and checks the recorded end, where the vehicle was last drawn, and
    // the end-specific effects.
    void Play(const RunCase& c) {
        ClearBoard();
        Put(c.startX, 2, kCStart, 0);
        c.board(*this);
        // These resets are needed because every case runs in one fixture instance. Without them a
        // goal case would leave ClearCount and LoadNextGame at 1 for the next case.
        g.run.ScoreGoing = c.scoreGoing;
        g.run.ScoreTotal = 0;
        g.run.ClearCount = 0;
        g.run.LoadNextGame = 0;
        BeginRun();
        // Before every wait: what the crash square shows at the vehicle's last position.
        std::vector<Rgb> atVehicle;
        // Set after BeginRun, with the wait and log records cleared, so only waits made while
        // RunUntilOver drives the game are sampled.
        p.onSleep = [&](int) { atVehicle.push_back(VehiclePixel()); };
        p.sleeps.clear();
        p.ClearLog();
        ASSERT_TRUE(RunUntilOver()) << c.name;

        EXPECT_EQ(g.run.GameMode, kModeIdle) << c.name;
        EXPECT_STREQ(RunEndName(g.run.LastRunEnd), RunEndName(c.why)) << c.name;
        // The vehicle's x plus 10 must lie within the 80 pixels that start at this box's left
        // pixel. That is how the box it was last drawn in is identified.
        const int px = BoxToPixelX(c.lastDrawnBox);
        EXPECT_GE(g.run.VehiX + 10, px) << c.name;
        EXPECT_LE(g.run.VehiX + 10, px + 80) << c.name;
        if (c.end == End::Crash) {
            // Three 200 ms frames and one 500 ms frame of the crash, then the 1000 ms wait that
            // closes every end.
            EXPECT_EQ(p.sleeps, (std::vector<int>{200, 200, 200, 500, 1000})) << c.name;
            ASSERT_EQ(atVehicle.size(), 5u);
            // Only the four crash frames are compared. The fifth sample, taken before the closing
            // wait, is left unchecked.
            for (int f = 0; f < 4; ++f) EXPECT_EQ(atVehicle[f], CrashColour(f)) << c.name << " frame " << f;
            EXPECT_EQ(CountLog("sound file=\"Crash.wav\""), 1) << c.name;
            EXPECT_EQ(MessagePixel(), MessageColour(1)) << c.name << ": GAME OVER";
            EXPECT_EQ(g.run.MoveTimer_Enabled, kFalse);
            EXPECT_FALSE(p.GameTimerEnabled());
            EXPECT_EQ(g.run.LoadNextGame, 0);
            EXPECT_EQ(g.run.ClearCount, 0);
        } else {
            EXPECT_EQ(CountLog("sound file=\"Goal.wav\""), 1) << c.name;
            EXPECT_EQ(MessagePixel(), MessageColour(0)) << c.name << ": GOAL";
            EXPECT_EQ(g.run.LoadNextGame, 1);
            EXPECT_EQ(g.run.ClearCount, 1);
            EXPECT_EQ(g.run.MoveTimer_Enabled, kTrue) << "stays on until the next stage starts";
            EXPECT_TRUE(p.GameTimerEnabled());
            EXPECT_EQ(CountLog("sound file=\"Crash.wav\""), 0);
        }
    }
};

TEST_F(RunEndsTable, EveryEnd) {
    const RunCase cases[] = {
        {"empty box ahead", 6, [](GameTest&) {}, 0, End::Crash, 6, RunEnd::EmptyBox},
        {"off the board", 1, [](GameTest& t) { t.Put(0, 2, kCStraight); }, 0, End::Crash, 0, RunEnd::OffBoard},
        {"dead end", 6, [](GameTest& t) { t.Put(5, 2, kCDeadEnd); }, 0, End::Crash, 5, RunEnd::DeadEnd},
        {"hole", 6, [](GameTest& t) { t.Put(5, 2, kCHole); }, 0, End::Crash, 6, RunEnd::NoPath},
        {"crash dot first on the new path", 6, [](GameTest& t) { t.Put(5, 2, kCCrashFirst); }, 0, End::Crash, 6, RunEnd::DeadEnd},
        {"a curve turned away", 6, [](GameTest& t) { t.Put(5, 2, kCCurve, 2); }, 0, End::Crash, 6, RunEnd::NoPath},
        {"goal below zero", 6, [](GameTest& t) { t.Put(5, 2, kCGoal); }, -11, End::Crash, 5, RunEnd::GoalBelowZero},
        {"goal at exactly zero", 6, [](GameTest& t) { t.Put(5, 2, kCGoal); }, -10, End::Goal, 5, RunEnd::Goal},
        {"switch into a hole either way", 6,
         [](GameTest& t) {
             t.Put(5, 2, kCSwitch);
             t.Put(4, 2, kCHole);
         },
         0, End::Crash, 5, RunEnd::NoPath},
    };
    // The cases share one fixture, and SCOPED_TRACE names the failing case in any assertion
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c);
    }
}

TEST_F(RunEnds, ReadyCountdownHoldsTheVehicleForThreeSeconds) {
    ClearBoard();
    Put(6, 2, kCStart);
    // With 60 seconds, the ticks are visible. At 2980 ms two ticks have passed (ReadyCount 1, 58
    // left), and the third tick at 3000 ms both ends the countdown and leaves 57.
    g.run.TimeOutCount = 60;
    BeginRun();
    const int16_t x0 = g.run.VehiX;
    const int64_t t0 = p.Now();
    ASSERT_TRUE(RunUntil([&] { return p.Now() >= t0 + 2980; }));
    EXPECT_EQ(g.run.VehiX, x0);
    EXPECT_EQ(g.run.GameMode, kModeReady);
    EXPECT_EQ(g.run.ReadyCount, 1);
    EXPECT_EQ(g.run.TimeOutCount, 58);
    ASSERT_TRUE(RunUntil([&] { return g.run.GameMode == kModeRunning; }));
    EXPECT_EQ(p.Now(), t0 + 3000);
    EXPECT_EQ(g.run.TimeOutCount, 57) << "the countdown uses up three seconds of the limit";
    ASSERT_TRUE(RunUntil([&] { return g.run.VehiX != x0; }));
    // The first running step comes within 20 ms of the countdown ending.
    EXPECT_LE(p.Now(), t0 + 3000 + 20);
    EXPECT_EQ(g.run.VehiX, x0 - 4) << "four dots west in the first running step";
}

TEST_F(RunEnds, TimeUpOnTheFirstRunningSecondWithFourSecondsLeft) {
    StraightsWestOfStart();
    // With a 4000 ms interval and only 4 seconds on the clock, time runs out before the vehicle
    // can leave its box.
    g.run.MoveTimer_Interval = 4000;  // slow enough to stay on the board
    g.run.TimeOutCount = 4;
    BeginRun();
    const int64_t t0 = p.Now();
    p.ClearLog();
    std::vector<int32_t> shownAtWait;
    p.onSleep = [&](int) { shownAtWait.push_back(g.run.TimeOutCount); };
    ASSERT_TRUE(RunUntilOver());
    EXPECT_EQ(p.Now(), t0 + 4000 + 1000) << "time up on the fourth tick, then EndGame's wait";
    EXPECT_EQ(g.run.TimeOutCount, 0);
    EXPECT_EQ(MessagePixel(), MessageColour(2)) << "TIME UP";
    // The only wait is the closing one, and by then the counter already reads 0.
    EXPECT_EQ(shownAtWait, (std::vector<int32_t>{0}));
    EXPECT_EQ(CountLog("Crash.wav"), 0) << "no crash animation";
    EXPECT_EQ(g.run.LastRunEnd, RunEnd::TimeUp);
    EXPECT_EQ(g.run.GameMode, kModeIdle);
    EXPECT_FALSE(p.GameTimerEnabled());
}

TEST_F(RunEnds, StopDuringTheCountdown) {
    ClearBoard();
    Put(6, 2, kCStart);
    BeginRun();
    ASSERT_TRUE(RunUntil([&] { return g.run.ReadyCount == 2; }));
    MenuStop_Click(g);
    EXPECT_EQ(MessagePixel(), MessageColour(3)) << "STOP";
    EXPECT_EQ(g.run.LastRunEnd, RunEnd::Stop);
    EXPECT_EQ(g.run.GameMode, kModeIdle);
    EXPECT_EQ(g.run.MoveTimer_Enabled, kFalse);
    EXPECT_FALSE(p.GameTimerEnabled());
    // Stop closes with the same 1000 ms wait as the other ends.
    EXPECT_EQ(p.sleeps.back(), 1000);

    // Idle: Stop does nothing at all.
    const Image before = g.screen.BasePic;
    // With the game idle, a second Stop must leave both the base picture and the wait count
    // unchanged.
    const size_t waits = p.sleeps.size();
    MenuStop_Click(g);
    EXPECT_EQ(g.screen.BasePic, before);
    EXPECT_EQ(p.sleeps.size(), waits);
}

TEST_F(RunEnds, SpurtRunsAStepOnEveryPassAtTheFastestRow) {
    StraightsWestOfStart();
    SlowAndSpurtRows();
    BeginRunning();
    EXPECT_EQ(g.run.CurSpeedIndex, 0);
    // Key 13 starts the spurt. The key being set to 0 afterwards shows the handler took it.
    int16_t key = 13;
    WindowKeyDown(g, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g.run.MoveTimer_Interval, 0);
    EXPECT_EQ(g.run.CurSpeedIndex, 1);
    // A due time of 0 with a zero interval means a step runs on every pass, with no wait between
    // them.
    EXPECT_EQ(StepDueInMs(g), 0);
    const int64_t t0 = p.Now();
    const int16_t x0 = g.run.VehiX;
    Pass();
    Pass();
    EXPECT_EQ(g.run.VehiX, x0 - 16) << "two passes, eight dots each, no time passing";
    EXPECT_EQ(p.Now(), t0);
    ASSERT_TRUE(RunUntilOver());
    // 511 more dots to the west edge: 64 passes with 63 waits between them, each returning
    // a virtual millisecond after the one before (the platform's very first one at 0); then the crash.
    EXPECT_EQ(p.Now(), t0 + 62 + 200 * 3 + 500 + 1000) << "off the board at full speed, then the crash";
    EXPECT_EQ(g.run.ScoreGoing, 60) << "six boxes entered";
}

}  // namespace
}  // namespace ralvo::testing
