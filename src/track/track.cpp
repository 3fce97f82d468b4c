#include "track/track.h"

#include <cmath>

namespace ralvo {

namespace {

// Divided in single precision, so a fractional position a hair before a box edge counts
// as the next box.
int PixelToBox(double pixel, int origin, int count) {
    if (pixel < origin) return -1;
    const float b = std::floor(static_cast<float>(pixel - origin) / static_cast<float>(kBoxSize));
    if (b >= static_cast<float>(count)) return -1;
    return static_cast<int>(b);
}

}  // namespace

int PixelToBoxX(double px, int count) { return PixelToBox(px, kBoardLeft, count); }
int PixelToBoxY(double py, int count) { return PixelToBox(py, kBoardTop, count); }

}  // namespace ralvo
