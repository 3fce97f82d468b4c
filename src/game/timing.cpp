#include "game/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/random_draw.h"
#include "game/scoring.h"
#include "game/vehicle.h"
#include "hazards/plane.h"
#include "hazards/rocks.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "platform/replay.h"
#include "platform/script.h"
#include "render/counters.h"
#include "render/draw.h"
#include "sound/sound.h"

namespace ralvo {

namespace {

// Milliseconds since PrevTick. Unsigned so that a step keeps its interval when
// the millisecond counter wraps around.
uint32_t SinceLastStep(const Run& run, uint32_t now) { return now - static_cast<uint32_t>(run.PrevTick); }

void AddTicks(int32_t& sum, uint32_t ms) {
    // A difference that no longer fits a signed reading would be a negative one
    // on a signed 32-bit millisecond counter; those are never counted.
    if (ms > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return;
    int64_t s = static_cast<int64_t>(sum) + ms;
    sum = static_cast<int32_t>(std::min<int64_t>(s, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RunTimedStep(Game& g) {
    uint32_t now = g.plat.TickCount();
    uint32_t elapsed = SinceLastStep(g.run, now);
    int16_t interval = SpeedValue(g, 0);
    if (interval > 0 && elapsed < static_cast<uint32_t>(interval)) return;
    g.run.PrevTick = static_cast<int32_t>(now);
    g.run.KeyDone = kFalse;
    if (g.run.TickCount > 1) AddTicks(g.run.IntvlTick, elapsed);
    if (g.run.GameMode != kModeRunning) return;

    // How long the step took to draw is real time wherever a player watches it.
    const uint32_t drawStart = g.plat.DrawingTickCount();
    MoveStep(g);

    uint32_t after = g.plat.DrawingTickCount();
    if (g.run.GameMode == kModeRunning) {
        uint32_t d = after - drawStart;
        if (d <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            AddTicks(g.run.TotalTick, d);
            // While spurting the statistics are never reset; stop counting
            // instead of running past the counter's range.
            if (g.run.TickCount < std::numeric_limits<int16_t>::max()) g.run.TickCount += 1;
        }
        if (g.run.TickCount >= 50) CheckPerformance(g);
    }
}

int StepDueInMs(Game& g) {
    if (!g.run.MoveTimer_Enabled || g.run.Paused) return -1;
    int16_t interval = SpeedValue(g, 0);
    // A zero interval (a spurt, or a stage that works out to 0) steps on every pass,
    // but only while the vehicle runs; before that nothing is due until an event
    // (the game timer ending the countdown) changes the mode.
    if (interval <= 0) return g.run.GameMode == kModeRunning ? 0 : -1;
    uint32_t elapsed = SinceLastStep(g.run, g.plat.TickCount());
    if (elapsed >= static_cast<uint32_t>(interval)) return 0;
    return static_cast<int>(static_cast<uint32_t>(interval) - elapsed);
}

void MoveStep(Game& g) {
    EraseSprites(g.hazards, g.run, g.screen);
    if (g.hazards.PlaneMode != 0) {
        PlaneStep(g);
        if (g.run.GameMode == kModeIdle) return;
    }
    if (g.hazards.RockMode != 0) {
        RockStep(g);
        if (g.run.GameMode == kModeIdle) return;
    }
    int16_t n = SpeedValue(g, 2);
    while (n > 0) {
        n -= 1;
        g.run.CurRunDot += 1;
        int16_t result = kRunGoOn;
        RunDot(g, n, result);
        if (result == kRunNewBox) {
            // The first dot of the new path: its events take place now. A goal
            // there has already ended the stage; a crash there ends the run like
            // a crash on any other dot.
            int16_t first = kRunGoOn;
            RunDot(g, n, first);
            if (first == kRunGoal) return;
            g.run.ScoreGoing += g.run.ScoreCellPass;
            ShowScores(g);
            if (first >= kRunOffBoard && first <= kRunCrash) {
                g.run.LastRunEnd = CrashCause(g.tables, g.board, g.run, first);
                CrashVehicle(g);
            }
        } else if (result >= kRunOffBoard && result <= kRunCrash) {
            g.run.LastRunEnd = CrashCause(g.tables, g.board, g.run, result);
            CrashVehicle(g);
        } else if (result == kRunGoal) {
            return;
        }
        if (g.run.GameMode == kModeIdle) return;
    }
    if (g.hazards.RockMode != 0) DrawRocks(g);
    if (g.hazards.PlaneMode != 0) DrawPlane(g.hazards, g.screen);
    g.plat.RefreshPicture(kBasePic);
}

void ReachGoal(Game& g) {
    g.run.LastRunEnd = RunEnd::Goal;
    PlayGoal(g);
    if (g.hazards.RockMode != 0) DrawRocks(g);
    if (g.hazards.PlaneMode != 0) DrawPlane(g.hazards, g.screen);
    ShowMessagePicture(g, 0);
    TransferStageScore(g);
    g.plat.Sleep(1000);
    g.run.GameMode = kModeIdle;
    g.run.LoadNextGame = 1;
}

void GameTimer_Timer(Game& g) {
    switch (g.run.GameMode) {
        case kModeReady:
            g.run.ReadyCount -= 1;
            if (g.run.ReadyCount == 0) g.run.GameMode = kModeRunning;
            g.run.TimeOutCount -= 1;
            ShowScores(g);
            return;
        case kModeRunning:
            g.run.TimeOutCount -= 1;
            ShowScores(g);
            if (g.run.TimeOutCount <= 0) {
                g.run.LastRunEnd = RunEnd::TimeUp;
                ShowMessagePicture(g, 2);
                EndGame(g);
                return;
            }
            break;
        default:
            return;
    }
    if (g.run.TakeOffRate != 0 && DrawRandomSingle(g, g.run.TakeOffRate) == 0) {
        TakeOff(g);
        g.plat.RefreshPicture(kBasePic);
    }
    if (g.run.RockRate != 0 && g.hazards.RockMode < g.run.RockLimit && DrawRandomSingle(g, g.run.RockRate) == 0) {
        StartRock(g);
        g.plat.RefreshPicture(kBasePic);
    }
}

void SelectSpeed(Run& run, const Tables& tables) {
    run.CurSpeedIndex = 0;
    for (int16_t i = 0; i < tables.SpeedParamLine && i < static_cast<int>(tables.SpeedParam.size()); ++i) {
        if (run.MoveTimer_Interval >= tables.SpeedParam[i][0]) {
            run.CurSpeedIndex = i;
            return;
        }
    }
}

int16_t SpeedValue(Game& g, int kind) {
    const ParamRow& row = g.tables.SpeedParam[static_cast<size_t>(g.run.CurSpeedIndex)];
    switch (kind) {
        case 0: {
            // A divisor of 0 would leave the interval undefined; such a row
            // steps at the stage's own interval.
            double divisor = row[1] != 0 ? row[1] : 1;
            double ms = std::floor(g.run.MoveTimer_Interval / divisor);
            ms = std::clamp(ms, double{std::numeric_limits<int16_t>::min()},
                            double{std::numeric_limits<int16_t>::max()});
            return static_cast<int16_t>(ms);
        }
        case 2:
        case 3:
        case 4:
            return row[static_cast<size_t>(kind)];
        default: {
            const int16_t cod = 201;
            ErrorStop(g, 9, cod);
            return 0;
        }
    }
}

void ResetTickStats(Game& g) {
    g.run.PrevTick = static_cast<int32_t>(g.plat.TickCount());
    g.run.TotalTick = 0;
    g.run.IntvlTick = 0;
    g.run.TickCount = 0;
    g.run.KeyDone = kFalse;
}

void Spurt(Game& g) {
    g.run.MoveTimer_Interval = 0;
    SelectSpeed(g.run, g.tables);
    ResetTickStats(g);
}

void CheckPerformance(Game& g) {
    if (g.run.TickCount < 2) return;
    auto show = static_cast<int32_t>(std::nearbyint(static_cast<double>(g.run.TotalTick) / g.run.TickCount));
    auto loop = static_cast<int32_t>(std::nearbyint(static_cast<double>(g.run.IntvlTick) / (g.run.TickCount - 1)));
    int16_t min = SpeedValue(g, 0);
    if (g.options.OptDebug != 0) {
        g.plat.SetCaption(g.plat.Tr("Window", "ラルボ") + " " + g.screen.DebugInfo + " - show=" + std::to_string(show) +
                          " loop=" + std::to_string(loop) + " min=" + std::to_string(min));
    }
    if (g.run.MoveTimer_Interval == 0) return;
    if (show > min && g.run.DispSlow == 0 && g.options.OptSkipPCValidate == 0) {
        // What a display measured is an input of the game's: a replay shows the warning where
        // the player saw it, whatever the display that plays it back.
        ScriptStep slow;
        slow.kind = StepKind::Slow;
        ReplayRecorder& recorder = g.plat.Recorder();
        if (recorder.Enabled()) recorder.Input(slow, g.plat.TickCount());
        WarnSlowDisplay(g);
        if (recorder.Enabled()) recorder.Settled(g.plat.TickCount());
    }
    ResetTickStats(g);
}

void WarnSlowDisplay(Game& g) {
    if (g.run.DispSlow != 0) return;
    g.plat.MessageBox(g.plat.Tr("Message", "ビデオ性能が十分ではありません\r\n\n[Ｆ１]を押してヘルプを見てください"),
                      g.plat.Tr("Message", "性能問題"), kMsgExclamation, g.files.HelpFileName, 101);
    g.run.DispSlow = kTrue;
}

}  // namespace ralvo
