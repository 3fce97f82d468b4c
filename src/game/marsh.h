// Marsh track sinking behind the vehicle.
#pragma once

namespace ralvo {
struct Game;
struct Tables;
struct Screen;

// The vehicle has passed the collapse dot of its path: the marsh part of its box
// sinks, in the box's private cell copy, and its water overlay is drawn.
void CollapseMarsh(Game& g);
// Draws collapse overlay v (0..6) on box (x, y) into the board picture.
void DrawCollapse(Screen& screen, const Tables& tables, int x, int y, int v);

}  // namespace ralvo
