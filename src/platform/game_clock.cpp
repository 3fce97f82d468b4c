#include "platform/game_clock.h"

#include <algorithm>
#include <utility>

namespace ralvo {

void GameClock::SetTimer(bool enabled) {
    timerEnabled_ = enabled;
    heldLeft_.reset();
    if (enabled) nextTick_ = now_ + kTimerPeriod;
}

void GameClock::HoldTimer() {
    if (!timerEnabled_) return;
    timerEnabled_ = false;
    heldLeft_ = std::max<int64_t>(0, nextTick_ - now_);
}

void GameClock::ResumeTimer() {
    if (!heldLeft_) return;
    timerEnabled_ = true;
    nextTick_ = now_ + *heldLeft_;
    heldLeft_.reset();
}

void GameClock::Load(std::vector<ScriptStep> steps) {
    steps_ = std::move(steps);
    pos_ = 0;
    loaded_ = true;
    dueAt_ = now_;
}

GameClock::Cursor GameClock::Swap(Cursor other) {
    Cursor mine{std::move(steps_), pos_, dueAt_};
    steps_ = std::move(other.steps);
    pos_ = other.pos;
    dueAt_ = other.dueAt;
    loaded_ = true;
    return mine;
}

void GameClock::Pump(const PumpHooks& h, bool& timerFired) {
    bool fed = false;
    for (;;) {
        if (h.hold && h.hold()) return;
        if (h.ranOut && ScriptOver() && h.ranOut()) continue;
        const bool tickDue = timerEnabled_ && !timerFired && nextTick_ <= now_;
        // The feeder gets its turn where the next step of a loaded script would run:
        // after a tick that is due no later than the step.
        if (h.feed && !fed && !StepsLeft() && dueAt_ <= now_ && (!tickDue || nextTick_ > dueAt_)) {
            fed = true;
            h.feed();
        }
        const bool stepDue = StepsLeft() && dueAt_ <= now_;
        if (tickDue && (!stepDue || nextTick_ <= dueAt_)) {
            // Ticks missed meanwhile are dropped: the next one is the first period boundary after now.
            const int64_t late = now_ - nextTick_;
            nextTick_ += (late / kTimerPeriod + 1) * kTimerPeriod;
            timerFired = true;
            if (h.tick) h.tick();
            continue;
        }
        if (!stepDue) return;
        const ScriptStep step = steps_[pos_++];
        if (step.kind == StepKind::Wait) {
            // A wait always hands control back to the main loop, even "wait 0".
            dueAt_ = now_ + step.ms;
            if (h.waited) h.waited(dueAt_);
            return;
        }
        if (h.step) h.step(step);
    }
}

std::optional<int64_t> GameClock::WaitTarget(int timeoutMs) const {
    std::optional<int64_t> until;
    auto consider = [&](int64_t t) { until = until ? std::min(*until, t) : t; };
    if (timeoutMs >= 0) consider(now_ + timeoutMs);
    if (timerEnabled_) consider(nextTick_);
    if (loaded_) consider(dueAt_);
    return until;
}

int64_t GameClock::EndWait(int64_t at) {
    now_ = std::max(at, EarliestWaitEnd());
    lastWaitEnd_ = now_;
    return now_;
}

}  // namespace ralvo
