/*
 * Turns a failed drawing call into a program stop coded by the call.
 */
#include "model/shell_hooks.h"
#include "render/gdi.h"

namespace ralvo {

void GdiCheck(Game& g, bool ok, GdiCall call) {
    if (ok) return;
    const int16_t detail = 0;
    ErrorStop(g, static_cast<int16_t>(call), detail);
}

}  // namespace ralvo
