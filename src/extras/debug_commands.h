// The Debug menu: commands that force game events, and the variable dump.
#pragma once

namespace ralvo {
struct Game;
struct Options;
struct Run;

// Open handler: Specified game only while no game is in progress.
void MenuDebug_Click(Options& options, const Run& run);
void MenuDebugFlight_Click(Game& g);
void MenuDebugRock_Click(Game& g);
void MenuDebugTimeUp_Click(Run& run);
void MenuDebugThatGame_Click(Game& g);
void MenuDumpAll_Click(Game& g);

}  // namespace ralvo
