// The timed movement step, the one-second game timer and the speed rows.
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;
struct Tables;
struct Run;

// One check of the step clock; runs MoveStep when the step interval has elapsed.
void RunTimedStep(Game& g);
// Milliseconds until RunTimedStep is due: 0 = due now (or interval 0 while running),
// -1 = nothing is due until an event arrives (the step clock is off, or the interval is
// 0 while the vehicle does not run).
int StepDueInMs(Game& g);
void MoveStep(Game& g);
void ReachGoal(Game& g);
void GameTimer_Timer(Game& g);
void SelectSpeed(Run& run, const Tables& tables);
// kind 0: step interval in ms; 2, 3, 4: dots per step of vehicle, plane, rocks.
int16_t SpeedValue(Game& g, int kind);
void ResetTickStats(Game& g);
void Spurt(Game& g);
void CheckPerformance(Game& g);
// Tells the player once that the display is too slow for the game.
void WarnSlowDisplay(Game& g);

}  // namespace ralvo
