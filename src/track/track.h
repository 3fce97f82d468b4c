// The rules of the track: sides and how a vehicle crosses from box to box, the paths a
// laid cell offers, the events a path's dots raise, turntables, and where a box lies on
// the board picture. Plain values only: the game, its tools and their tests all use these.
#pragma once
#include <cstdint>

#include "model/records.h"

namespace ralvo {

// What a path dot does when the vehicle reaches it (the dot's Flag).
enum DotEvent : int16_t {
    kDotNone = 0,
    kDotCrash = 1,
    kDotWarp = 2,
    kDotCover = 3,          // the box's overlay is drawn again over the vehicle
    kDotTurntableTest = 4,  // a table set across the way stops the vehicle
    kDotInert5 = 5,         // no effect
    kDotTurntableBare = 6,  // a set table shows its bare disc
    kDotTurntableSet = 7,   // the table turns along the vehicle's heading
    kDotTurntableSpin = 8,  // a plain box shows rails turning with the vehicle
    kDotCrash9 = 9,
    kDotInert12 = 12,
    kDotCollapse = 13,  // marsh track sinks behind the vehicle
    kDotCover14 = 14,
    kDotGoal = 15,
};

// Sides are 0 east, 1 south, 2 west, 3 north, clockwise; a rotation is a number of
// clockwise quarter turns.
constexpr int Mod4(int v) { return ((v % 4) + 4) % 4; }

// Leaving a box through side d enters the neighbour through Opposite(d).
constexpr int Opposite(int side) { return Mod4(side + 2); }
// Column and row steps to the neighbour across a side.
constexpr int StepX(int side) { return side == 0 ? 1 : side == 2 ? -1 : 0; }
constexpr int StepY(int side) { return side == 1 ? 1 : side == 3 ? -1 : 0; }

// Side through which a path of turn pathDir (its PathDir) leaves a box entered through
// `entry`; -1 for a dead end. The data set keeps PathDir within -1..3.
constexpr int PathExit(int entry, int pathDir) { return pathDir == -1 ? -1 : (entry + pathDir) % 4; }

// A cell turned by rot: its own (unrotated) side lying on board side `side`, and back.
constexpr int CellSide(int side, int rot) { return Mod4(side - rot); }
constexpr int BoardSide(int cellSide, int rot) { return Mod4(cellSide + rot); }

// The path ids a cell turned by rot offers a vehicle entering through board side `entry`,
// alternatives in order, 0 = none.
using PathRow = int16_t[4];
constexpr const PathRow& OfferedPaths(const CellRec& cell, int rot, int entry) {
    return cell.PathType[CellSide(entry, rot)];
}

// Turntable state, bits 0..2 of a box's BoxAttr: 0 none (the rails cross), else set one way.
constexpr int32_t kTurntableBits = 7;
constexpr int32_t kTurntableEastWest = 1;
constexpr int32_t kTurntableNorthSouth = 2;

// Whether a turntable in `state` lets a vehicle that entered through `entry` past the test dot.
constexpr bool TurntableLets(int32_t state, int entry) {
    return !((state == kTurntableEastWest && (entry == 1 || entry == 3)) ||
             (state == kTurntableNorthSouth && (entry == 0 || entry == 2)));
}

// A box is kBoxSize pixels square, positions in it 0..80. The board picture has a frame
// kBoardLeft wide left and right of the boxes and kBoardTop high above and below them.
constexpr int kBoxSize = 81;
constexpr int kBoardLeft = 20;
constexpr int kBoardTop = 10;

// Top-left pixel of a box column or row on the board picture.
constexpr int16_t BoxToPixelX(int bx) { return static_cast<int16_t>(kBoardLeft + kBoxSize * bx); }
constexpr int16_t BoxToPixelY(int by) { return static_cast<int16_t>(kBoardTop + kBoxSize * by); }

// Box column or row under a board pixel; -1 in the frame or past the `count` boxes in play.
int PixelToBoxX(double px, int count);
int PixelToBoxY(double py, int count);

}  // namespace ralvo
