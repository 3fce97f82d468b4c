// What a bomb does to the track around the point it hits.
#pragma once
#include <cstdint>

namespace ralvo {
struct Game;

// Breaks the track of the plane's box (private copy c) near bomb point p, and
// across a cut edge that of its neighbour, with the effect on the vehicle.
void DamageTrack(Game& g, int16_t c, int p);
// Cuts the track of box (x, y) at board side `side`.
void CutEdge(Game& g, int x, int y, int side);
// The vehicle's box was cut at board side d.
void CheckVehicleCut(Game& g, int d);

}  // namespace ralvo
