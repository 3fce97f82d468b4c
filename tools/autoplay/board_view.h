// The board as the automatic player sees it: boxes, cells and their track, the
// vehicle, the offer and the counters. A copy, so the player can try a move on it.
#pragma once
#include <array>
#include <cstdint>

#include "model/records.h"
#include "track/track.h"

namespace ralvo {
struct Board;
struct Run;
struct Tables;
}

namespace ralvo::autoplay {

// Where along a path its first event from some dot on lies.
enum class Event { None, Crash, Goal, Warp, TurntableTest };

struct VehicleAt {
    int x = 0, y = 0;   // box
    int entry = 0;      // absolute side it entered by
    int path = 0;       // path id
    int dot = 0;        // dot it stands on
};

// The events of every path, in running order, read once from the path table.
struct PathEvents {
    struct Mark {
        int16_t at;
        Event event;
    };
    std::array<std::array<Mark, 8>, kMaxPaths + 1> marks{};
    std::array<int16_t, kMaxPaths + 1> count{};
    std::array<int16_t, kMaxPaths + 1> length{};
};

struct BoardView {
    const Tables* tables = nullptr;  // cell and path tables
    PathEvents events;
    int cols = 0, rows = 0;
    BoxRec box[kMaxBoxX][kMaxBoxY]{};
    VehicleAt vehicle;
    int32_t scoreGoing = 0, pass = 0, onto = 0;  // onto is the (negative) price of an overlay
    int32_t timeLeftS = 0;
    int32_t readyS = 0;       // countdown seconds before the vehicle moves
    int msPerBox = 0;         // the stage's move interval: time for one straight box
    int16_t offerCell = 0, offerRot = 0;
    int32_t offerAttr = 0;
    // fit[entry][exit]: the offer weight (a quarter of a cell's weight for each rotation) that
    // takes a vehicle entering an empty box by `entry` safely out by `exit`, whatever else lies
    // on the board.
    double fit[4][4]{};

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < cols && y < rows; }
    const CellRec& CellOf(int x, int y) const;
    bool Fixed(int x, int y) const;
    // Path ids offered when entering box (x, y) through absolute side `entry` (0 = none left).
    std::array<int16_t, 4> PathsFrom(int x, int y, int entry) const;
    // The first event on path `path` at dot `from` or later, and its dot.
    Event FirstEvent(int path, int from, int& at) const;
    // True when a vehicle entering (x, y) through `entry` on `path` passes the turntable test dot.
    bool TurntableLets(int x, int y, int entry) const;
    int ExitOf(int path, int entry) const;  // absolute exit side or -1
};

// Reads what a player sees of the game.
BoardView LookAt(const Tables& tables, const Board& board, const Run& run);

}  // namespace ralvo::autoplay
