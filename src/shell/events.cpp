#include "shell/events.h"

#include "game/pause.h"
#include "game/timing.h"
#include "model/state.h"
#include "placement/input.h"
#include "shell/commands.h"
#include "shell/lifecycle.h"

namespace ralvo {

void GameEvents::OnMenuOpen(int topMenuId) { OpenMenu(g_, topMenuId); }
void GameEvents::OnMenuCommand(int itemId) { RunMenuCommand(g_, itemId); }
void GameEvents::OnBoardMouseDown(int button, double x, double y) { BoardMouseDown(g_, button, x, y); }
void GameEvents::OnNextMouseDown(int button, double x, double y) { NextMouseDown(g_, button, x, y); }

void GameEvents::OnKeyDown(int keyCode) {
    auto key = static_cast<int16_t>(keyCode);
    WindowKeyDown(g_, key);
}

void GameEvents::OnGameTimer() { GameTimer_Timer(g_); }
void GameEvents::OnCloseRequest() { QuitProgram(g_); }
// The session is ending: quit at once, asking nothing.
void GameEvents::OnSessionEnd() { EndProgram(g_); }
// Losing the window pauses a stage; coming back leaves going on to the player.
void GameEvents::OnFocusChange(bool active) {
    if (!active) PauseGame(g_);
}

}  // namespace ralvo
