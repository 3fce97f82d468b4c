// The help file and the version dialog.
#pragma once

namespace ralvo {
struct Game;

// Asks the help viewer for the help file (a HelpCommand and its data); tells the
// player when the file cannot be shown. The game goes on either way.
void OpenHelp(Game& g, int command, int data);
// The version dialog, modal; closing it in any way runs CloseAbout.
void ShowAbout(Game& g);
// The version dialog's Help button: help topic 100.
void helpButton_Click(Game& g);
// Closes the help file in the viewer (however it was opened).
void CloseAbout(Game& g);

}  // namespace ralvo
