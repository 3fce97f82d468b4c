/*
 * Turns menu events into game actions. OpenMenu prepares a top-level menu before it drops down,
 * and RunMenuCommand carries out a chosen item. Menu state lives in g.options.Menu: open handlers
 * update it, and OpenMenu then pushes that menu's items to the window through ApplyMenuItem.
 * Dialogs opened from the menu run under kModeDialog and restore the previous GameMode once they
 * close.
 */
#include "shell/commands.h"

#include "extras/debug_commands.h"
#include "extras/help.h"
#include "extras/scores.h"
#include "game/pause.h"
#include "game/stage.h"
#include "model/state.h"
#include "placement/input.h"
#include "render/layout.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/replay_watch.h"

namespace ralvo {
namespace {

// Settings menu: check marks follow the options.
void MenuSetup_Click(Options& options) {
    options.Menu[MenuSound].checked = options.OptSound != 0;
    options.Menu[MenuUseKey].checked = options.OptUseKey != 0;
    const int rightItems[] = {MenuRhtClickIgnore, MenuRhtClickSpurt, MenuRhtClickFlight0,
                              MenuRhtClickFlight1, MenuRhtClickFlight2, MenuRhtClickFlight3};
    // OptRhtClick 0..5 indexes this list in order, so value 3 checks MenuRhtClickFlight1 and
    // unchecks the other five.
    for (int i = 0; i < 6; ++i) options.Menu[rightItems[i]].checked = options.OptRhtClick == i;
}

void MenuHowto_Click(Game& g) { OpenHelp(g, kHelpFinder, 0); }

// A dialog opened from the menu: the game stands still while it is open (kModeDialog)
// and then goes on as it was.
void WhilePaused(Game& g, void (*show)(Game&)) {
    // The saved mode is put back whatever the dialog left in GameMode.
    const int16_t saved = g.run.GameMode;
    g.run.GameMode = kModeDialog;
    show(g);
    g.run.GameMode = saved;
}

void MenuScore_Click(Game& g) {
    // The lambda captures nothing, so it converts to the plain function pointer that WhilePaused
    // takes.
    WhilePaused(g, [](Game& game) {
        game.scores.NewScore = 0;
        game.scores.NewClear = 0;
        OpenScoreDialog(game);
    });
}

void MenuAbout_Click(Game& g) { WhilePaused(g, ShowAbout); }

}  // namespace

void OpenMenu(Game& g, int topMenuId) {
    switch (topMenuId) {
        case MenuGame: MenuGame_Click(g.options, g.run); break;
        case MenuSetup: MenuSetup_Click(g.options); break;
        case MenuResize: OpenSizeMenu(g); break;
        case MenuDebug: MenuDebug_Click(g.options, g.run); break;
        default: break;  // the Help menu has no open handler
    }
    // This runs after the handler, so the states it has just set reach the window; only items
    // whose parent is this menu are pushed.
    for (const MenuItemDef& item : MenuTree())
        if (item.parent == topMenuId) ApplyMenuItem(g, item.id);
}

void RunMenuCommand(Game& g, int id) {
    switch (id) {
        case MenuStart: MenuStart_Click(g.run); break;
        case MenuStop: MenuStop_Click(g); break;
        case MenuPause: TogglePause(g); break;
        // Index 0..2 relies on the three skill ids being consecutive; MenuSkill_Click ignores the
        // choice unless the game is idle.
        case MenuSkill0: case MenuSkill1: case MenuSkill2: MenuSkill_Click(g, id - MenuSkill0); break;
        case MenuScore: MenuScore_Click(g); break;
        case MenuReplay: MenuReplay_Click(g); break;
        case MenuExit: QuitProgram(g);
        case MenuSound:
            // Toggles between 0 and -1, which is also Sound's default when the settings file has
            // no value.
            g.options.OptSound = g.options.OptSound != 0 ? 0 : -1;
            SaveOptions(g, kSetupSound);
            break;
        case MenuUseKey: MenuUseKey_Click(g); break;
        case MenuRhtClickIgnore: case MenuRhtClickSpurt:
        case MenuRhtClickFlight0: case MenuRhtClickFlight1: case MenuRhtClickFlight2: case MenuRhtClickFlight3:
            // Gives 0 for ignore through 5 for the last flight item, provided the six ids are
            // consecutive in this order.
            MenuRhtClick_Click(g, id - MenuRhtClickIgnore);
            break;
        case MenuSize0: case MenuSize1: case MenuSize2: case MenuSize3: case MenuSize4:
            MenuSize_Click(g, id - MenuSize0);
            break;
        case MenuLang0: case MenuLang1: MenuLang_Click(g, id - MenuLang0); break;
        case MenuFullScreen: g.plat.SetFullScreen(!g.plat.FullScreen()); break;
        case MenuHowto: MenuHowto_Click(g); break;
        case MenuAbout: MenuAbout_Click(g); break;
        case MenuDebugFlight: MenuDebugFlight_Click(g); break;
        case MenuDebugRock: MenuDebugRock_Click(g); break;
        case MenuDebugTimeUp: MenuDebugTimeUp_Click(g.run); break;
        case MenuDebugThatGame: MenuDebugThatGame_Click(g); break;
        case MenuDumpAll: MenuDumpAll_Click(g); break;
        default: break;  // top-level menus and separators do nothing
    }
}

}  // namespace ralvo
