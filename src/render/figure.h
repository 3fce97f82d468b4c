// Filling the picture store from the PNGs built into the program.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "model/figure.h"

namespace ralvo {

// Every picture of the store with its file name (without ".png"), CellPic(0) excepted.
std::vector<std::pair<std::string, Image*>> FigurePictures(Figure& fig);
// Fills every picture of the store from the PNGs built into the program.
void LoadFigure(Figure& fig);
// The program icon (64 x 64), also built in; false if it is missing.
bool LoadProgramIcon(Image& icon);
// The glyph strip of the window's board label, also built in; false if it is missing.
bool LoadLabelFont(Image& strip);

}  // namespace ralvo
