// Where the vehicle will go on the board as it lies: every way its switches and
// warps may send it, each with its chance, up to where the laid track stops.
#pragma once
#include <vector>

#include "board_view.h"
#include "model/run_end.h"

namespace ralvo::autoplay {

enum class EndKind { Frontier, Crash, Goal, Loop, Unknown };

struct RouteEnd {
    EndKind kind = EndKind::Unknown;
    double chance = 0;   // 0..1
    int boxes = 0;       // boxes entered before this end (the frontier box itself not counted)
    int dots = 0;        // dots run before it: the time left to act
    int x = -1, y = -1;  // Frontier: the empty box ahead; Crash/Goal: the box it happens in
    int side = 0;        // Frontier: the side the vehicle will enter it by
    RunEnd why = RunEnd::None;
};

struct RouteBox {
    int x, y;
    int depth;  // boxes entered before reaching it (1 = the next box)
};

struct Route {
    std::vector<RouteEnd> ends;
    std::vector<RouteBox> boxes;  // every box some way enters, nearest first, without repeats
};

// Follows the track from the vehicle for at most maxBoxes boxes on any way.
Route TraceRoute(const BoardView& v, int maxBoxes);

// The shortest way from a frontier box (entered by `side`) to the goal over empty
// boxes and laid track that leads on one sure way, counted in boxes entered, the
// frontier box and the goal box included; -1 when there is none. `area` receives how
// many empty boxes can be reached from it.
int WayToGoal(const BoardView& v, int x, int y, int side, int& area);

// One box of a planned way: enter by `entry`, leave by `exit` (-1 at the goal).
struct PlanStep {
    int x, y, entry, exit;
    bool empty;  // still to be laid
};

// A way from the frontier box to the goal entering at least minBoxes boxes (the frontier
// and the goal included), as short as possible beyond that; empty when none is found
// within the search budget.
std::vector<PlanStep> PlanWay(const BoardView& v, int x, int y, int side, int minBoxes);

// The exit a cell laid as (cell, rot, attr) gives a vehicle entering by `entry` when every
// one of its ways leaves safely by the same side; -1 otherwise.
int SureExit(const BoardView& v, int x, int y, int entry);

// Fills v.fit from the offer's weights, which a player learns soon enough.
void LearnOffers(BoardView& v);
// The chance that a random offer, laid on empty box (x, y), takes a vehicle entering by
// `entry` safely on into another box of the board.
double FitChance(const BoardView& v, int x, int y, int entry);

}  // namespace ralvo::autoplay
