// How large the window shows the game's pixel pictures, and whether a remembered window
// position still lies on a screen: decisions without a window system, so that every
// screen, scale factor and frame can be tried in a table.
#pragma once
#include <vector>

namespace ralvo {

struct PixelSize {
    int w = 0, h = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The whole zoom (device pixels for one picture pixel) of a window whose client area shows
// client picture pixels: the largest one, not above the screen's scale factor rounded to the
// nearest whole number, at which the client area with the window's frame (borders, title and
// menu bar) fits the screen's available area; at least 1, so a screen too small for the
// window still gets it at 1. Sizes in device pixels. The client area grows to whole logical
// pixels (the rounded scale factor's), as the window system lays it out.
int WindowZoom(PixelSize available, PixelSize frame, double scale, PixelSize client);

// The largest whole zoom at which client fits into area; at least 1.
int FillZoom(PixelSize area, PixelSize client);

// Whether the window's rectangle lies wholly within one of the screens' areas.
bool FitsOneScreen(PixelRect window, const std::vector<PixelRect>& screens);

}  // namespace ralvo
