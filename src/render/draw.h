// Drawing the board, boxes, sprites and message pictures.
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;
struct Run;
struct Hazards;
struct Screen;

void RedrawScreen(Game& g);
// The window caption: the game's name (and the debug figures in debug mode).
void ShowWindowCaption(Game& g);
void DrawCell(Game& g, int bx, int by);
void DrawPlacedDisc(Game& g, int bx, int by);
void DrawDisc(Screen& screen, int bx, int by, int32_t frame);
void DrawMarker(Game& g, int bx, int by);
void DrawVehicle(Run& run, Screen& screen, int px, int py, int heading);
void EraseSprites(const Hazards& hazards, const Run& run, Screen& screen);
void ShowMessagePicture(Game& g, int n);
// Toggles the key cursor's frame on box (KeyCurX, KeyCurY).
void DrawKeyCursor(Game& g);

}  // namespace ralvo
