// Window layout for the selected screen size, and the title. The box-to-pixel mapping
// comes with the track.
#pragma once
#include <cstdint>

#include "track/track.h"

namespace ralvo {
struct Game;

void LayoutWindow(Game& g);
// The title picture with the key hints in the language shown; again after a language switch.
void ShowTitle(Game& g);

}  // namespace ralvo
