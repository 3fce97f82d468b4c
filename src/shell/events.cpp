#include "shell/events.h"

#include "game/pause.h"
#include "game/timing.h"
#include "model/state.h"
#include "placement/input.h"
#include "platform/menus.h"
#include "shell/commands.h"
#include "shell/lifecycle.h"

namespace ralvo {

namespace {
constexpr int kKeyF1 = 112;
constexpr int kKeyF11 = 122;
}  // namespace

void GameEvents::OnMenuOpen(int topMenuId) { OpenMenu(g_, topMenuId); }
void GameEvents::OnMenuCommand(int itemId) { RunMenuCommand(g_, itemId); }
void GameEvents::OnBoardMouseDown(int button, double x, double y) { BoardMouseDown(g_, button, x, y); }
void GameEvents::OnNextMouseDown(int button, double x, double y) { NextMouseDown(g_, button, x, y); }

void GameEvents::OnKeyDown(int keyCode) {
    // The keys of menu items work in every state, as the items do. The window's menus take
    // these keys themselves; a script's key steps come here.
    if (keyCode == kKeyF1) return RunMenuCommand(g_, MenuHowto);
    if (keyCode == kKeyF11) return RunMenuCommand(g_, MenuFullScreen);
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
void GameEvents::OnSlowDisplay() { WarnSlowDisplay(g_); }

}  // namespace ralvo
