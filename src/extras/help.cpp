/*
 * Opens the help file in the platform's help viewer and pauses the game once it is shown, and runs
 * the version dialog, whose Help button opens topic kVersionTopic; when the dialog returns, the
 * help is closed.
 */
#include "extras/help.h"

#include <string>

#include "game/pause.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "platform/platform.h"

namespace ralvo {

namespace {

constexpr const char* kVersion = "V2.0";
constexpr int kVersionTopic = 100;

}  // namespace

void OpenHelp(Game& g, int command, int data) {
    if (!g.plat.WinHelp(g.files.HelpFileName, command, data)) {
        g.plat.MessageBox(g.plat.Tr("Message", "ヘルプファイルが開けません"), kBaseName, kMsgExclamation);
        // When the help could not be shown the game is left unpaused.
        return;
    }
    // The help takes the player away from the board, as switching to another window does.
    PauseGame(g);
}

void ShowAbout(Game& g) {
    const std::string verTxt = g.plat.Tr("Window", "ラルボ") + " " + kVersion;
    const std::string licence = g.plat.Tr("AboutDialog", "MIT ライセンスで配布しています");
    g.plat.AboutDialog(verTxt, licence, [&g] { helpButton_Click(g); });
    // Runs after AboutDialog returns, so help opened from its Help button is closed however the
    // dialog was left.
    CloseAbout(g);
}

void helpButton_Click(Game& g) { OpenHelp(g, kHelpContext, kVersionTopic); }

void CloseAbout(Game& g) { g.plat.WinHelp(g.files.HelpFileName, kHelpQuit, 0); }

}  // namespace ralvo
