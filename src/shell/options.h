#pragma once

namespace ralvo {
struct Game;

// Reads the configuration, the settings and the debug switch, sets the menus, loads the scores.
void LoadOptions(Game& g);

// The Setup keys the program writes, in the order it writes them.
enum SetupKey : unsigned { kSetupSound, kSetupSkill, kSetupRhtClick, kSetupScreen, kSetupUseKey };
// Writes the key the player just changed, under the settings file's lock; every other key
// is written as the file holds it at that moment (corrected as at start-up), so that two
// running games never undo each other's option. A key whose write failed is written again
// with the next change.
void SaveOptions(Game& g, SetupKey changed);

// The option commands of the Game and Setup menus; each saves the options.
void MenuSkill_Click(Game& g, int index);
void MenuUseKey_Click(Game& g);
// value 0 ignore, 1 spurt, 2..5 launch a plane (debug mode).
void MenuRhtClick_Click(Game& g, int value);

}  // namespace ralvo
