// The Debug menu: commands that force game events, and the variable dump.
#pragma once

namespace ralvo {
struct Game;

// Open handler: Specified game only while no game is in progress.
void MenuDebug_Click(Game& g);
void MenuDebugFlight_Click(Game& g);
void MenuDebugRock_Click(Game& g);
void MenuDebugTimeUp_Click(Game& g);
void MenuDebugThatGame_Click(Game& g);
void MenuDumpAll_Click(Game& g);

}  // namespace ralvo
