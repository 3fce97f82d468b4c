/*
 * Edits one cell's path table in place. Each side k lists the ids of paths starting there, and the
 * edits replace ids by broken or dead-end ids, or by 0. A twin id, above kFilePaths, is the
 * dead-end copy of the id kFilePaths below it, and the Break transforms judge it by that base.
 */
#include "hazards/track_edits.h"

#include "track/track.h"

namespace ralvo {
namespace {

// The path a twin doubles.
int Base(int id) { return id > kFilePaths ? id - kFilePaths : id; }

template <typename F>
void EditSide(CellRec& cell, int k, F f) {
    for (int16_t& id : cell.PathType[k]) id = f(id);
}

}  // namespace

TwinResult DeadEndTwin(int id) {
    if ((id >= 1 && id <= 9) || (id >= 14 && id <= 17)) return {static_cast<int16_t>(id + kFilePaths), 0};
    if (id == 10 || id == 11 || id == 12 || id == 18) return {0, 120};
    if (id > kFilePaths) return {0, 121};
    return {0, 122};
}

int16_t BreakInnerA(int id) {
    int b = Base(id);
    // A twin breaks to the plain id, not to a twin: 5 + kFilePaths becomes 12, just as 5 does.
    return static_cast<int16_t>(b == 5 || b == 16 ? 12 : id);
}

int16_t BreakInnerB(int id) {
    int b = Base(id);
    return static_cast<int16_t>(b == 4 || b == 15 ? 11 : id);
}

int16_t BreakCentre(int id) {
    switch (Base(id)) {
        case 1: case 2: case 3: case 6: case 7: case 8: case 9: case 14: case 17: case 18: return 10;
        default: return static_cast<int16_t>(id);
    }
}

int16_t BreakStraight(int id) { return static_cast<int16_t>(Base(id) == 14 ? 10 : id); }
int16_t BreakCurve15(int id) { return static_cast<int16_t>(Base(id) == 15 ? 11 : id); }
int16_t BreakCurve16(int id) { return static_cast<int16_t>(Base(id) == 16 ? 12 : id); }

int16_t CutCellSide(CellRec& cell, const PathTable& paths, int k) {
    // Paths starting at k are set to 0, not removed, so each list keeps its length.
    for (int16_t& id : cell.PathType[k]) id = 0;
    for (int e = 0; e < 4; ++e) {
        if (e == k) continue;
        for (int16_t& id : cell.PathType[e]) {
            if (id == 0) continue;
            // A table entry outside the path table has no exit to cut.
            if (id < 0 || id > kMaxPaths) continue;
            // PathExit turns entry side e and the path's direction into the side the path leaves
            // by.
            if (PathExit(e, paths[static_cast<size_t>(id)].PathDir) != k) continue;
            TwinResult twin = DeadEndTwin(id);
            if (twin.detail != 0) return twin.detail;
            id = twin.id;
        }
    }
    return 0;
}

void BreakInnerPoint(CellRec& cell, int kA, int kB) {
    EditSide(cell, kA, BreakInnerA);
    EditSide(cell, kB, BreakInnerB);
}

void BreakCellCentre(CellRec& cell) {
    cell.Cellattr = static_cast<int16_t>(cell.Cellattr & ~(kAttrTurntable | kAttrWarpA | kAttrWarpB |
                                                           kAttrMarshEW | kAttrMarshNS));
    for (int k = 0; k < 4; ++k) EditSide(cell, k, BreakCentre);
}

void BreakStraightFrom(CellRec& cell, int k) { EditSide(cell, k, BreakStraight); }

void BreakCorner(CellRec& cell, int k) {
    // Around the corner between k and k + 1, curve 16 is listed at side k and curve 15 at side k +
    // 1.
    EditSide(cell, k, BreakCurve16);
    EditSide(cell, Mod4(k + 1), BreakCurve15);
}

int16_t CollapseCell(CellRec& cell, const PathTable& paths, int k, int id) {
    switch (Base(id)) {
        case 14: {
            // With one marsh bit, only this straight sinks, from the entry side and from its exit
            // side, so both directions go.
            const int m = cell.Cellattr & (kAttrMarshEW | kAttrMarshNS);
            if (m == 0) return 171;
            if (m == (kAttrMarshEW | kAttrMarshNS)) {
                for (int s = 0; s < 4; ++s) BreakStraightFrom(cell, s);
                return 0;
            }
            BreakStraightFrom(cell, k);
            const int dir = paths[static_cast<size_t>(id)].PathDir;
            if (dir >= 0 && dir <= 3) BreakStraightFrom(cell, PathExit(k, dir));
            return 0;
        }
        // Entering at k on curve 15 means the corner before k. For k = 2, BreakCorner(1) breaks
        // curve 16 at side 1 and curve 15 at side 2.
        case 15: BreakCorner(cell, Mod4(k + 3)); return 0;
        case 16: BreakCorner(cell, k); return 0;
        default: return 173;
    }
}

}  // namespace ralvo
