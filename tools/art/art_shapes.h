// Shapes shared between the sprite strips and the cell pictures.
#pragma once
#include <optional>

#include "art.h"

namespace ralvo::art {

// Colour of the warp portal at box pixel (bx, by), nothing outside it.
std::optional<Rgb> PortalAt(const Sources& src, double bx, double by);
// The same, with the portal's dark colour outside it.
Rgb Portal(const Sources& src, double bx, double by);
// Pixel (x, y), 0..22, of the bridge deck marker frame 7..10 (the deck over covered track).
Rgb BridgeDeck(const Sources& src, int frame, int x, int y);
// Colour of the vehicle at (u forward, v right) in sprite pixels, or nothing.
std::optional<Rgb> VehiclePixel(const Params& p, double u, double v);
// The vehicle turned to angleDeg (clockwise from east) about (cx, cy), magnified by scale.
std::function<std::optional<Rgb>(int, int)> VehicleShader(const Params& p, double angleDeg, double cx, double cy,
                                                          double scale);
// VehiPic and VmskPic: the 16 headings.
void DrawVehicleFrames(const Sources& src, Figure& fig);

}  // namespace ralvo::art
