#pragma once

namespace ralvo {
struct Game;

// Reads the configuration, the settings and the debug switch, sets the menus, loads the scores.
void LoadOptions(Game& g);
void SaveOptions(Game& g);

// The option commands of the Game and Setup menus; each saves the options.
void MenuSkill_Click(Game& g, int index);
void MenuUseKey_Click(Game& g);
// value 0 ignore, 1 spurt, 2..5 launch a plane (debug mode).
void MenuRhtClick_Click(Game& g, int value);

}  // namespace ralvo
