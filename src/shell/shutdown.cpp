#include <cstdlib>

#include "extras/replays.h"
#include "extras/scores.h"
#include "game/pause.h"
#include "game/stage.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/replay_watch.h"
#include "shell/shell_game.h"

namespace ralvo {

void StopGame(Game& g) {
    EndPause(g);
    g.run.GameMode = kModeIdle;
    g.run.MoveTimer_Enabled = kFalse;
    g.plat.SetGameTimer(false);
}

void Shell::EndGame(Game& g) const {
    StopGame(g);
    g.plat.Sleep(1000);
    // Another running game may have changed the lowest entry meanwhile.
    ReloadScore(g);
    // A watched replay asks for no name: the player only looks on.
    if (g.run.ClearCount > 0 && g.run.ScoreTotal > g.scores.HiScore[10] && g.replay.Mode != ReplayMode::Watch) {
        g.scores.NewScore = g.run.ScoreTotal;
        g.scores.NewClear = g.run.ClearCount;
        OpenScoreDialog(g);
    }
    GameEnded(g, RunEndToken(g.run.LastRunEnd));
}

void Shell::EndProgram(Game& g, int exitCode) const {
    // Only a normal end: after a fatal error the game's state is not to be trusted.
    if (exitCode == 0) SaveWindowPosition(g);
    g.plat.WinHelp(g.files.HelpFileName, kHelpQuit, 0);
    g.plat.Terminate(exitCode);
    std::abort();  // a back end whose Terminate returned is broken
}

void Shell::Quit(Game& g) const {
    // The watched game is not the player's: the player's own run is what ends.
    LeaveReplay(g);
    // Quitting must not throw away what the player has won. (A session ending does not
    // come here: nothing may be asked then.)
    if (CanPause(g.run) && g.run.ClearCount > 0) {
        MenuStop_Click(g);
        // Its name dialog closed without OK: no later save would take the entry.
        SaveUnnamedEntry(g);
    } else if (CanPause(g.run)) {
        // Nothing won, nothing asked; the game still has its replay.
        GameEnded(g, "quit");
    }
    EndProgram(g, 0);
}

const Shell& TheShell() {
    static const Shell shell;
    return shell;
}

}  // namespace ralvo
