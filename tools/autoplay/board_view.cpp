/*
 * LookAt copies what a player can see from the game's Board and Run into a BoardView: boxes,
 * vehicle position, score counters, timers and the offered piece. It also reads the event dots of
 * every path once into PathEvents, then calls LearnOffers on the finished view. BoardView's
 * methods answer questions about that copy alone, such as a box's cell record, the paths reachable
 * from an entry side, the first event along a path, and exit sides, so the player can change boxes
 * without touching the game.
 */
#include "board_view.h"

#include <algorithm>

#include "model/state.h"
#include "route.h"

namespace ralvo::autoplay {

// Indexes CellDim by the box's cell id; callers check that the cell is valid first.
const CellRec& BoardView::CellOf(int x, int y) const { return tables->CellDim[static_cast<size_t>(box[x][y].Cell)]; }

// An empty box (cell 0) never counts as fixed.
bool BoardView::Fixed(int x, int y) const { return box[x][y].Cell != 0 && (CellOf(x, y).Cellattr & kAttrFixed); }

std::array<int16_t, 4> BoardView::PathsFrom(int x, int y, int entry) const {
    std::array<int16_t, 4> out{};
    // Empty or negative cells offer no paths and return all zeros.
    if (box[x][y].Cell <= 0) return out;
    const PathRow& offered = OfferedPaths(CellOf(x, y), box[x][y].Rot, entry);
    int n = 0;
    // Valid ids (1..kMaxPaths) are packed to the front and the rest stay 0.
    for (int j = 0; j < 4; ++j)
        if (offered[j] > 0 && offered[j] <= kMaxPaths) out[n++] = offered[j];
    return out;
}

// If no mark lies at or after `from`, `at` is set to the path length and None is returned.
Event BoardView::FirstEvent(int path, int from, int& at) const {
    const size_t p = static_cast<size_t>(path);
    for (int i = 0; i < events.count[p]; ++i) {
        const PathEvents::Mark& m = events.marks[p][static_cast<size_t>(i)];
        if (m.at >= from) {
            at = m.at;
            return m.event;
        }
    }
    at = events.length[p];
    return Event::None;
}

namespace {

Event EventOf(int flag) {
    switch (flag) {
        case kDotCrash: case kDotCrash9: return Event::Crash;
        case kDotGoal: return Event::Goal;
        case kDotWarp: return Event::Warp;
        case kDotTurntableTest: return Event::TurntableTest;
        default: return Event::None;
    }
}

void ReadEvents(const Tables& tables, PathEvents& out) {
    // Path id 0 is skipped. Lengths are clamped into the dot array, and at most 8 events per path
    // are kept.
    for (size_t p = 1; p <= kMaxPaths; ++p) {
        const PathRec& path = tables.PathDim[p];
        const int len = std::clamp<int>(path.PathLen, 0, kMaxDots);
        out.length[p] = static_cast<int16_t>(len);
        out.count[p] = 0;
        for (int i = 0; i < len && out.count[p] < 8; ++i) {
            const Event e = EventOf(path.Dot[static_cast<size_t>(i)].Flag);
            if (e != Event::None) out.marks[p][static_cast<size_t>(out.count[p]++)] = {static_cast<int16_t>(i), e};
        }
    }
}

}  // namespace

bool BoardView::TurntableLets(int x, int y, int entry) const {
    return ralvo::TurntableLets(box[x][y].BoxAttr & kTurntableBits, entry);
}

int BoardView::ExitOf(int path, int entry) const {
    return PathExit(entry, tables->PathDim[static_cast<size_t>(path)].PathDir);
}

BoardView LookAt(const Tables& tables, const Board& board, const Run& run) {
    BoardView v;
    v.tables = &tables;
    ReadEvents(tables, v.events);
    v.cols = board.MaxBoxX;
    v.rows = board.MaxBoxY;
    for (int x = 0; x < v.cols; ++x)
        for (int y = 0; y < v.rows; ++y) v.box[x][y] = board.WorkGame.Box[x][y];
    v.vehicle = {run.CurBoxX, run.CurBoxY, run.CurEntDir, run.CurPathId, run.CurRunDot};
    v.scoreGoing = run.ScoreGoing;
    v.pass = run.ScoreCellPass;
    v.onto = run.ScoreCellOnto;
    v.timeLeftS = run.TimeOutCount;
    // The countdown only counts during ready mode; otherwise the vehicle is already moving.
    v.readyS = run.GameMode == kModeReady ? run.ReadyCount : 0;
    v.msPerBox = run.MoveTimer_Interval;
    v.offerCell = run.NextCid;
    v.offerRot = run.NextRot;
    v.offerAttr = run.NextBoxAttr;
    LearnOffers(v);
    return v;
}

}  // namespace ralvo::autoplay
