// The game's own time in whole milliseconds, and what falls due on it: the one-second game
// timer and the steps of a script. Both back ends run the game on it, so a script plays the
// same game in either; the window only paces it to real time.
//
// A pass of the main loop pumps (ticks and steps due, in order) and then waits. A wait ends
// at the earliest of its timeout, the next tick and the next step due, and at least one
// millisecond after the last wait ended: every pass costs a millisecond, so a loop that never
// has to wait (a spurt) still lets the timer and the script move on.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/script.h"

namespace ralvo {

class GameClock {
public:
    static constexpr int64_t kTimerPeriod = 1000;

    int64_t Now() const { return now_; }
    // The millisecond counter the game reads: wraps around, starting from the base.
    uint32_t TickCount() const { return tickBase_ + static_cast<uint32_t>(now_); }
    void SetTickBase(uint32_t base) { tickBase_ = base; }
    // A blocking wait: time passes and nothing falls due meanwhile.
    void Advance(int64_t ms) {
        if (ms > 0) now_ += ms;
    }

    // --- The game timer: enabling (again) restarts its period.
    void SetTimer(bool enabled);
    bool TimerEnabled() const { return timerEnabled_; }
    // Stops the enabled timer, keeping what was left of its period; Resume ticks once that
    // is over and then every period.
    void HoldTimer();
    void ResumeTimer();
    int64_t NextTick() const { return nextTick_; }

    // --- The script: steps run in order, a wait holding the next ones back.
    void Load(std::vector<ScriptStep> steps);
    void Append(const std::vector<ScriptStep>& steps) { steps_.insert(steps_.end(), steps.begin(), steps.end()); }
    // Swaps the steps and where they stand for others (a replay watched inside a run).
    struct Cursor {
        std::vector<ScriptStep> steps;
        size_t pos = 0;
        int64_t dueAt = 0;
    };
    Cursor Swap(Cursor other);
    // No script any more: nothing falls due but the timer.
    void Unload() {
        steps_.clear();
        pos_ = 0;
        loaded_ = false;
    }
    const std::vector<ScriptStep>& Steps() const { return steps_; }
    bool Loaded() const { return loaded_; }
    void SetLoaded() {
        loaded_ = true;
        dueAt_ = std::max(dueAt_, now_);
    }
    bool StepsLeft() const { return pos_ < steps_.size(); }
    // The next step is not run before this time (set by the last wait).
    int64_t DueAt() const { return dueAt_; }
    // Every step has run and the last wait is over.
    bool ScriptOver() const { return !StepsLeft() && now_ >= dueAt_; }

    // What a pass runs, in order. hold: what is waited for is there (a dialog's answer),
    // return at once. ranOut: the steps have run out and their last wait is over; true when
    // it has put new ones in place. feed: may append steps where the next one would run.
    struct PumpHooks {
        std::function<bool()> hold;
        std::function<bool()> ranOut;
        std::function<void()> feed;
        std::function<void()> tick;
        std::function<void(const ScriptStep&)> step;
        std::function<void(int64_t dueAt)> waited;
    };
    // Runs the tick and the steps due now: a tick first when it is due no later than the
    // step; at most one tick a pass (timerFired says whether one has been); stops at a wait.
    void Pump(const PumpHooks& hooks, bool& timerFired);

    // When a wait with this timeout (-1: none) is to end, before the one-millisecond rule:
    // nothing when nothing falls due.
    std::optional<int64_t> WaitTarget(int timeoutMs) const;
    // The earliest a wait can end: a millisecond after the last one.
    int64_t EarliestWaitEnd() const { return std::max(now_, lastWaitEnd_ + 1); }
    // Ends a wait at `at` (or the earliest a wait can end); returns the time now.
    int64_t EndWait(int64_t at);

private:
    int64_t now_ = 0;
    int64_t lastWaitEnd_ = -1;
    uint32_t tickBase_ = 0;
    bool timerEnabled_ = false;
    int64_t nextTick_ = 0;
    std::optional<int64_t> heldLeft_;
    std::vector<ScriptStep> steps_;
    size_t pos_ = 0;
    int64_t dueAt_ = 0;
    bool loaded_ = false;
};

}  // namespace ralvo
