// How bombs and marsh collapse break a cell's path table. Pure functions on one
// cell record, in the cell's own (unrotated) frame, so the game and the data-set
// checker apply the very same edits.
#pragma once
#include <array>
#include <cstdint>

#include "model/records.h"

namespace ralvo {

using PathTable = std::array<PathRec, kMaxPaths + 1>;

// Dead-end twin of a path whose exit is cut. detail is 0, or the internal-error
// detail the game stops with: 120 (10, 11, 12, 18), 121 (a twin), 122 (anything else).
struct TwinResult {
    int16_t id = 0;
    int16_t detail = 0;
};
TwinResult DeadEndTwin(int id);

// Broken-path transforms; an id they do not list comes back unchanged. A twin
// (id > 18) is judged by the path it doubles.
int16_t BreakInnerA(int id);
int16_t BreakInnerB(int id);
int16_t BreakCentre(int id);
int16_t BreakStraight(int id);
int16_t BreakCurve15(int id);
int16_t BreakCurve16(int id);

// No path may start at side k any more; paths leaving through k become dead-end
// twins. Returns 0 or the first internal-error detail met (the cell is then part-edited).
int16_t CutCellSide(CellRec& cell, const PathTable& paths, int k);
// A bomb between sides kA and kB (cell frame): their paths break, each by its own transform.
void BreakInnerPoint(CellRec& cell, int kA, int kB);
// A bomb on the centre: every straight path breaks and the turntable, warp and marsh bits go.
void BreakCellCentre(CellRec& cell);
// Marsh collapse: every straight from side k breaks.
void BreakStraightFrom(CellRec& cell, int k);
// Marsh collapse of the corner between sides k and k + 1 (cell frame).
void BreakCorner(CellRec& cell, int k);
// The whole marsh collapse under a vehicle that entered at side k (cell frame) on path id:
// a crossing sinks both straights, a straight its own, a curve its corner. Returns 0, or
// the internal-error detail the game stops with instead (171: a marsh straight in a cell
// without marsh bits; 173: no marsh path), leaving the cell untouched.
int16_t CollapseCell(CellRec& cell, const PathTable& paths, int k, int id);

}  // namespace ralvo
