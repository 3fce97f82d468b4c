/*
 * Pushes one menu item's stored state from the options to the window.
 */
#include "model/state.h"
#include "shell/commands.h"

namespace ralvo {

void ApplyMenuItem(Game& g, int id) { g.plat.SetMenuItem(id, g.options.Menu[id]); }

}  // namespace ralvo
