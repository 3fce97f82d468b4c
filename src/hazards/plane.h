// Aeroplanes crossing the board diagonally, and the bombs they drop.
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;
struct Hazards;
struct Screen;

// A plane at a random edge position, unless one is flying.
void TakeOff(Game& g);
// A plane starting in box (bx, by) itself (a player's launch).
void LaunchPlane(Game& g, int bx, int by, int16_t mode, int16_t middle);
// Flies SpeedValue(3) dots; may drop bombs and end the game.
void PlaneStep(Game& g);
void PlaneDot(Game& g);
void PlacePlane(Hazards& hazards);
// Saves the board under the plane and draws it.
void DrawPlane(const Hazards& hazards, Screen& screen);
// True while an explosion is shown and its picture overlaps box (bx, by).
bool BombOverBox(const Hazards& hazards, int bx, int by);
// Draws explosion frame `frame` at bomb point `point` of box (bx, by) into the board.
void DrawBomb(Game& g, int bx, int by, int frame, int point);
// A bomb falls on point p of the plane's box at plane dot s.
void BombHit(Game& g, int s, int p);

}  // namespace ralvo
