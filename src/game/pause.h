// The player's pause: both clocks stand still and the board is covered, so that a pause
// changes nothing in the game but how long it takes, and cannot be used to plan.
#pragma once

namespace ralvo {
struct Game;
struct Run;

// A stage counts down or runs: what a pause can hold.
bool CanPause(const Run& run);
// Holds the game timer with what is left of its second and the movement clock, and
// covers the board. Nothing when there is nothing to pause or it is paused already.
void PauseGame(Game& g);
// Goes on from exactly where the pause began.
void ResumeGame(Game& g);
void TogglePause(Game& g);
// Drops a pause without going on, before the stage stops or is laid out anew.
void EndPause(Game& g);

}  // namespace ralvo
