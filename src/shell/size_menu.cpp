#include <algorithm>
#include <string>

#include "extras/replays.h"
#include "model/state.h"
#include "platform/menus.h"
#include "render/layout.h"
#include "shell/commands.h"
#include "shell/lifecycle.h"
#include "shell/options.h"

namespace ralvo {

namespace {
constexpr int kSizeItems = MenuSize4 - MenuSize0 + 1;
}

void OpenSizeMenu(Game& g) {
    const int16_t displayW = static_cast<int16_t>(g.plat.DisplayWidth());
    const int16_t displayH = static_cast<int16_t>(g.plat.DisplayHeight());
    // Rows beyond the menu's items have no entry. Items beyond the table are hidden: with an
    // empty caption they would only lay out a 1 x 1 board.
    for (int i = std::max<int>(0, g.tables.ScreenSizeLine); i < kSizeItems; ++i) {
        g.options.Menu[MenuSize0 + i].visible = false;
        ApplyMenuItem(g, MenuSize0 + i);
    }
    for (int i = 0; i < g.tables.ScreenSizeLine && i < kSizeItems; ++i) {
        const ParamRow& r = g.tables.ScreenSize[i];
        MenuItemState& item = g.options.Menu[MenuSize0 + i];
        item.visible = true;
        item.caption = std::to_string(r[0]) + " × " + std::to_string(r[1]) + "  ( " + std::to_string(r[2]) + " × " +
                       std::to_string(r[3]) + " )";
        // The size in use stays choosable even on a display too small for it (row 0 then).
        item.checked = i == g.options.OptScreen;
        item.enabled = item.checked || !(r[0] > displayW || r[1] > displayH);
        ApplyMenuItem(g, MenuSize0 + i);
    }
    g.options.Menu[MenuFullScreen].checked = g.plat.FullScreen();
}

void MenuSize_Click(Game& g, int index) {
    if (g.run.GameMode != kModeIdle) {
        g.run.LastRunEnd = RunEnd::Stop;
        EndGame(g);
    }
    g.options.OptScreen = index;
    SaveOptions(g, kSetupScreen);
    LayoutWindow(g);
    ReplaySettingsChanged(g);
}

}  // namespace ralvo
