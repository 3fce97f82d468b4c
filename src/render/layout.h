// Window layout for the selected screen size, title, Size menu. The box-to-pixel mapping
// comes with the track.
#pragma once
#include <cstdint>

#include "track/track.h"

namespace ralvo {
struct Game;

void LayoutWindow(Game& g);
void ShowTitle(Game& g);
void OpenSizeMenu(Game& g);
void MenuSize_Click(Game& g, int index);

}  // namespace ralvo
