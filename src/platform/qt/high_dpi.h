// Pixel art on high-density displays: every game pixel must become a whole block of
// device pixels, never a smoothed or uneven one. Qt's own ratio, which menus, dialogs and
// texts follow, is made whole here; the window then draws the pictures at a whole zoom of
// its own, which may be smaller where the window would not fit (platform/window_fit.h).
#pragma once

namespace ralvo {

// Makes Qt's device pixel ratio a whole number (1, 2, 3, ...). Call before the
// QApplication is created.
void UseWholeScaleFactors();

// The whole factor for a requested one: rounded to the nearest, at least 1.
double WholeScaleFactor(double factor);

}  // namespace ralvo
