// Menu open handlers and commands.
#pragma once

namespace ralvo {
struct Game;

// Runs the open handler of a top-level menu, then pushes every item's state to the window.
void OpenMenu(Game& g, int topMenuId);
void RunMenuCommand(Game& g, int itemId);
// Pushes the state of one item (g.options.Menu[id]) to the window.
void ApplyMenuItem(Game& g, int id);

// The Size menu: its items follow the configuration and the display; choosing one ends
// the game in progress and lays the window out anew.
void OpenSizeMenu(Game& g);
void MenuSize_Click(Game& g, int index);

}  // namespace ralvo
