// Rolling rocks: up to ten at once, each along the middle of one row or column.
#pragma once

namespace ralvo {
struct Game;
struct Hazards;
struct Screen;

// A new rock at a random board edge; ignored while ten are rolling.
void StartRock(Game& g);
// Moves every rock by SpeedValue(4) pixels; a rock reaching the vehicle crashes it.
void RockStep(Game& g);
// One pixel for rock i, then its collisions with the vehicle and the other rocks.
void RollRock(Game& g, int i);
// Draws every rock in use, slot 0 first, saving the board under each.
void DrawRocks(Game& g);
void DrawRock(const Hazards& hazards, Screen& screen, int i);

}  // namespace ralvo
