// Checks of the path and cell records: geometry, fixed roles of path and cell numbers, cells' track.
#include <cmath>
#include <cstdlib>
#include <map>

#include "checker.h"

namespace ralvo::dataset {

// The file must hold exactly kFilePaths records. Each path is checked for its number, turn,
// length, middle dot and geometry, then for the fixed roles of path numbers, for broken track
// lying on whole track, and for which events each path may carry.
void Checker::CheckPaths() {
    if (t.pathRecords < kFilePaths) Bad(Cat("PATH.DAT holds ", t.pathRecords, " records; paths 1..", kFilePaths, " are all needed"));
    if (t.pathRecords > kFilePaths) Bad(Cat("PATH.DAT holds ", t.pathRecords, " records; only the first ", kFilePaths, " are read"));
    for (int id = 1; id <= kFilePaths; ++id) {
        if (!t.PathPresent(id)) {
            Bad(Cat("path ", id, " is missing (no record with the PaV1 mark)"));
            // Skipped, so that none of the later checks reads a missing path.
            continue;
        }
        const PathRec& p = t.path[id];
        if (p.PathId != id) Bad(Cat("path ", id, ": its record says it is path ", p.PathId));
        if (p.PathDir < -1 || p.PathDir > 3) Bad(Cat("path ", id, ": turn (PathDir) ", p.PathDir, " is not -1..3"));
        if (!PathSound(id)) {
            Bad(Cat("path ", id, ": length ", p.PathLen, " is not 1..", kMaxDots));
            // An unsound length skips the middle dot and geometry checks, which index dots up to
            // PathLen.
            continue;
        }
        if (p.PathMid < 0 || p.PathMid >= p.PathLen) Bad(Cat("path ", id, ": middle dot ", p.PathMid, " lies outside dots 0..", p.PathLen - 1));
        CheckPathGeometry(id);
    }

    // Fixed roles of path numbers.
    static const std::map<int, int> dirs{{1, 2},  {2, 2},   {3, 2},   {4, 3},   {5, 1},   {10, -1}, {11, -1},
                                         {12, -1}, {13, -1}, {14, 2}, {15, 3}, {16, 1}, {18, -1}};
    static const std::map<int, const char*> roles{{1, "the plain straight"},     {2, "the start straight"},
                                                  {3, "the warp straight"},      {4, "the curve to the north"},
                                                  {5, "the curve to the south"}, {10, "the broken straight"},
                                                  {11, "a broken curve"},        {12, "a broken curve"},
                                                  {13, "a dead end"},            {14, "the marsh straight"},
                                                  {15, "the marsh curve to the north"}, {16, "the marsh curve to the south"},
                                                  {18, "a dead end"}};
    for (auto [id, want] : dirs) {
        // Absent paths were reported above.
        if (!t.PathPresent(id) || t.path[id].PathDir == want) continue;
        if (want == -1)
            Bad(Cat("path ", id, " has an exit (PathDir ", t.path[id].PathDir, ") but must be a dead end (PathDir -1): a bomb that cuts that exit would end the program"));
        else
            Bad(Cat("path ", id, " must be ", roles.at(id), " with PathDir ", want, ", not ", t.path[id].PathDir));
    }
    // Broken track must lie on the track it replaces.
    auto prefix = [&](int part, int whole) {
        if (!t.PathPresent(part) || !t.PathPresent(whole) || !PathSound(part) || !PathSound(whole)) return;
        bool ok = Len(part) <= Len(whole);
        for (int i = 0; ok && i < Len(part); ++i) ok = Dot(part, i).Xx == Dot(whole, i).Xx && Dot(part, i).Yy == Dot(whole, i).Yy;
        if (!ok) Bad(Cat("path ", part, " (broken) does not follow the track of path ", whole, " it replaces"));
    };
    prefix(10, 14);
    prefix(10, 1);
    prefix(11, 4);
    prefix(11, 15);
    prefix(12, 5);
    prefix(12, 16);

    // Marsh paths 14, 15 and 16 must each have a collapse dot, and no other path may.
    for (int id = 1; id <= kFilePaths; ++id) {
        if (!t.PathPresent(id) || !PathSound(id)) continue;
        bool marsh = id == 14 || id == 15 || id == 16;
        if (marsh && !HasEvent(id, kDotCollapse)) Bad(Cat("path ", id, " is a marsh path without a collapse dot (event 13)"));
        if (!marsh && HasEvent(id, kDotCollapse)) Bad(Cat("path ", id, " has a collapse dot (event 13); only marsh paths 14, 15, 16 may"));
        int warps = 0;
        for (int i = 0; i < Len(id); ++i) warps += Dot(id, i).Flag == kDotWarp;
        if (id != 3 && warps) Bad(Cat("path ", id, " has a warp dot (event 2); only the warp path 3 may"));
        if (id == 3) {
            // Path 3 must have exactly one warp dot, and it must come before PathMid.
            int w = FirstEvent(3, kDotWarp);
            if (warps != 1) Bad(Cat("path 3 must have exactly one warp dot (event 2), has ", warps));
            else if (w >= t.path[3].PathMid)
                Bad(Cat("path 3: the warp dot (", w, ") must come before the middle dot (", t.path[3].PathMid, ") where a warped vehicle reappears, or it warps again"));
            if (t.path[3].PathDir == -1) Bad("path 3 must have an exit: a warped vehicle runs on along it");
        }
        if (id == 2) {
            if (t.path[2].PathDir == -1) Bad("path 2 (start) must have an exit");
            // Starts at PathMid, or at 0 when PathMid is negative; a negative PathMid has already
            // been reported above.
            for (int i = std::max<int>(t.path[2].PathMid, 0); i < Len(2); ++i) {
                int f = Dot(2, i).Flag;
                if (f == kDotCrash || f == kDotCrash9 || f == kDotGoal || f == kDotWarp)
                    Bad(Cat("path 2 (start): dot ", i, " after the start dot carries event ", f));
            }
        }
    }
}

// Called only when PathSound(id) holds, so dots 0 to PathLen - 1 can all be read.
void Checker::CheckPathGeometry(int id) {
    const PathRec& p = t.path[id];
    int n = p.PathLen;
    auto at = [&](int i) { return Cat("path ", id, " dot ", i, " (", int(Dot(id, i).Xx), ",", int(Dot(id, i).Yy), ")"); };
    for (int i = 0; i < n; ++i) {
        const DotRec& d = Dot(id, i);
        // Dot coordinates are 0..80 and headings are sixteenths of a turn, 0..15.
        if (d.Xx > 80 || d.Yy > 80) Bad(at(i) + ": lies outside the box (0..80)");
        if (d.Angle > 15) Bad(Cat(at(i), ": heading ", int(d.Angle), " is not 0..15"));
        if (!IsKnownEvent(d.Flag)) Bad(Cat(at(i), ": event code ", int(d.Flag), " means nothing to the game"));
    }
    const DotRec& d0 = Dot(id, 0);
    // Every path starts at the east edge midpoint heading west (8). Dot 0 may carry no crash, goal
    // or warp event.
    if (d0.Xx != 80 || d0.Yy != 40 || d0.Angle != 8)
        Bad(Cat("path ", id, ": dot 0 must be the east edge midpoint (80,40) heading 8 (west), is (", int(d0.Xx), ",", int(d0.Yy), ") heading ", int(d0.Angle)));
    int f0 = d0.Flag;
    if (f0 == kDotCrash || f0 == kDotCrash9 || f0 == kDotGoal || f0 == kDotWarp)
        Bad(Cat("path ", id, ": dot 0 carries event ", f0, "; the first dot of a box is run without looking at its result"));
    // Neighbouring dots may differ by at most one pixel on each axis, so diagonal steps pass; the
    // heading may change by at most one step.
    for (int i = 1; i < n; ++i) {
        const DotRec& a = Dot(id, i - 1);
        const DotRec& b = Dot(id, i);
        int dx = b.Xx - a.Xx, dy = b.Yy - a.Yy;
        if (std::abs(dx) > 1 || std::abs(dy) > 1) Bad(Cat(at(i), ": gap of (", dx, ",", dy, ") pixels after dot ", i - 1, "; dots must be one pixel step apart"));
        if (HeadingDiff(a.Angle, b.Angle) > 1) Bad(Cat(at(i), ": heading jumps from ", int(a.Angle), " to ", int(b.Angle)));
    }
    // Heading against the direction of travel, measured over three dots each way.
    for (int i = 0; i < n; ++i) {
        int lo = std::max(0, i - 3), hi = std::min(n - 1, i + 3);
        int vx = Dot(id, hi).Xx - Dot(id, lo).Xx, vy = Dot(id, hi).Yy - Dot(id, lo).Yy;
        if (vx == 0 && vy == 0) continue;  // turning on the spot
        double h = std::atan2(static_cast<double>(vy), static_cast<double>(vx)) * 8.0 / M_PI;
        double diff = std::fmod(std::fabs(h - Dot(id, i).Angle), 16.0);
        diff = std::min(diff, 16.0 - diff);
        if (diff > 1.5) Bad(Cat(at(i), ": heading ", int(Dot(id, i).Angle), " does not match its direction of travel (", std::lround(h * 22.5) , " degrees)"));
    }
    // A path with an exit must end at the midpoint of that side, heading 4 * PathDir, and needs at
    // least six dots.
    if (p.PathDir >= 0 && p.PathDir <= 3) {
        auto [ex, ey] = SideMid(p.PathDir);
        const DotRec& e = Dot(id, n - 1);
        if (e.Xx != ex || e.Yy != ey || e.Angle != 4 * p.PathDir)
            Bad(Cat("path ", id, ": leaves through the ", kSideName[p.PathDir], " side, so its last dot must be (", ex, ",", ey, ") heading ", 4 * p.PathDir,
                    ", is (", int(e.Xx), ",", int(e.Yy), ") heading ", int(e.Angle)));
        if (n < 6) Bad(Cat("path ", id, ": ", n, " dots are too few for its dead-end twin, which crashes five dots before the end"));
    }
    // A dead end needs a crash dot before its last dot; the search stops at the first one.
    if (p.PathDir == -1) {
        int stop = -1;
        for (int i = 0; i < n - 1; ++i)
            if (Dot(id, i).Flag == kDotCrash || Dot(id, i).Flag == kDotCrash9) {
                stop = i;
                break;
            }
        if (stop < 0) Bad(Cat("path ", id, " is a dead end without a crash dot (event 1 or 9) before its last dot; the vehicle would run off its end"));
    }
}

void Checker::CheckCells() {
    if (t.cellRecords > kFileCells) Bad(Cat("CELL.DAT holds ", t.cellRecords, " records; only the first ", kFileCells, " are read"));
    // Which cells use which paths.
    std::map<int, std::set<int>> usedIn;  // base path -> cells
    for (int id = 1; id <= kFileCells; ++id) {
        if (!t.CellPresent(id)) continue;
        const CellRec& cr = t.cell[id];
        // The picture number must be 1..50; the cell's record number may differ from it.
        if (cr.CellId < 1 || cr.CellId > 50) Bad(Cat("cell ", id, ": picture number (CellId) ", cr.CellId, " is not 1..50"));
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) {
                // PathType[k] lists up to four paths for a vehicle entering by side k; 0 means no
                // path.
                int pid = cr.PathType[k][j];
                if (pid == 0) continue;
                if (!PathUsable(pid)) Bad(Cat("cell ", id, ": the ", kSideName[k], " side lists path ", pid, ", which is not a valid path"));
                else usedIn[Base(pid)].insert(id);
            }
        int a = cr.Cellattr;
        // The only bits allowed are 1, 2, 4, 8, 32, 64, 128 and 256; bit 16, for one, is rejected.
        if (a & ~(1 | 2 | 4 | 8 | 32 | 64 | 128 | 256)) Bad(Cat("cell ", id, ": attribute bits ", a, " include bits with no meaning"));
        if ((a & 128) && id != 4) Bad(Cat("cell ", id, " has the start bit 128; only the start cell 4 may"));
        bool lists3 = false;
        for (auto& row : cr.PathType)
            for (int16_t x : row) lists3 = lists3 || x == 3;
        // Warp bits (mask 12) and the listing of path 3 must come together.
        if ((a & 12) && !lists3) Bad(Cat("cell ", id, " is a warp cell (bit 4 or 8) but offers no path 3 to come out on"));
        if (!(a & 12) && lists3) Bad(Cat("cell ", id, " uses the warp path 3 but is no warp cell (bits 4, 8)"));
        // Marsh straights follow the marsh bits.
        std::set<int> sides14;
        // The sides where a path with base 14 starts must be exactly {0, 2} for bit 32 together
        // with {1, 3} for bit 64. For example, bit 32 with path 14 listed only from side 0 fails.
        // The message depends on whether any marsh bit is set.
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j)
                if (Base(cr.PathType[k][j]) == 14) sides14.insert(k);
        std::set<int> want;
        if (a & 32) want.insert({0, 2});
        if (a & 64) want.insert({1, 3});
        if (sides14 != want) {
            if (!sides14.empty() && !(a & 96)) Bad(Cat("cell ", id, " uses the marsh straight 14 without a marsh bit (32, 64)"));
            else Bad(Cat("cell ", id, ": its marsh bits (", a & 96, ") do not match the sides where the marsh straight 14 starts"));
        }
        // Turntables: every path tests and sets the table; no turntable events elsewhere.
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) {
                // Paths that are absent or of unsound length are skipped; they were reported in
                // CheckPaths.
                int pid = Base(cr.PathType[k][j]);
                if (pid < 1 || !t.PathPresent(pid) || !PathSound(pid)) continue;
                bool ttEvents = HasEvent(pid, kDotTurntableTest) || HasEvent(pid, kDotTurntableBare) ||
                                HasEvent(pid, kDotTurntableSet) || HasEvent(pid, kDotTurntableSpin);
                if (a & 2) {
                    // On a turntable cell each path must have a test event at or before its first
                    // set event, and every set dot must head straight, a multiple of 4. Cells
                    // without bit 2 may carry none of the four turntable events.
                    int test = FirstEvent(pid, kDotTurntableTest), set = FirstEvent(pid, kDotTurntableSet);
                    if (test < 0 || set < 0 || test > set)
                        Bad(Cat("cell ", id, " is a turntable but its path ", pid, " does not test the table (event 4) before it sets it (event 7)"));
                    for (int i = 0; i < Len(pid); ++i)
                        if (Dot(pid, i).Flag == kDotTurntableSet && Dot(pid, i).Angle % 4 != 0)
                            Bad(Cat("path ", pid, ": the turntable set dot ", i, " has a slanting heading, which would clear the table's state"));
                } else if (ttEvents) {
                    Bad(Cat("cell ", id, " is no turntable but its path ", pid, " carries turntable events (4, 6, 7, 8)"));
                }
                // Cover events need a marker bit (4, 8 or 256), and only cell 46 may have a goal
                // dot.
                if ((HasEvent(pid, kDotCover) || HasEvent(pid, kDotCover14)) && !(a & (4 | 8 | 256)))
                    Bad(Cat("cell ", id, ": path ", pid, " hides the vehicle under the marker (event 3/14) but the cell has no marker"));
                if (HasEvent(pid, kDotGoal) && id != 46) Bad(Cat("cell ", id, ": path ", pid, " has a goal dot; only the goal cell 46 may"));
            }
        // Track run both ways must be the same track.
        for (int k = 0; k < 4; ++k)
            for (int e = 0; e < 4; ++e) {
                if (e == k) continue;
                std::set<std::pair<int, int>> fwd, back;
                for (int j = 0; j < 4; ++j) {
                    int p1 = cr.PathType[k][j];
                    if (p1 && t.PathPresent(Base(p1)) && t.path[Base(p1)].PathDir >= 0 && PathExit(k, t.path[Base(p1)].PathDir) == e)
                        for (auto px : Pixels(p1, k)) fwd.insert(px);
                    int p2 = cr.PathType[e][j];
                    if (p2 && t.PathPresent(Base(p2)) && t.path[Base(p2)].PathDir >= 0 && PathExit(e, t.path[Base(p2)].PathDir) == k)
                        for (auto px : Pixels(p2, e)) back.insert(px);
                }
                if (k < e && !fwd.empty() && !back.empty() && fwd != back)
                    Bad(Cat("cell ", id, ": the track from ", kSideName[k], " to ", kSideName[e], " is not the same track as the one back"));
            }
        // Pictures with fewer rotation frames need track that looks the same when turned.
        auto rowSet = [&](int k) {
            std::multiset<int> s;
            for (int j = 0; j < 4; ++j)
                if (cr.PathType[k][j]) s.insert(cr.PathType[k][j]);
            return s;
        };
        // The pixels of every listed path laid as if entered from side k + turn.
        auto pixels = [&](int turn) {
            std::set<std::pair<int, int>> s;
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < 4; ++j)
                    if (cr.PathType[k][j])
                        for (auto [x, y] : Pixels(cr.PathType[k][j], k + turn)) s.insert({x, y});
            return s;
        };
        static const std::set<int> half{8, 15, 16, 19, 22, 38}, quarter{5, 10, 24, 33, 42};
        // Pictures in `half` have two rotation frames and those in `quarter` one. The lists for
        // side k must equal those for side k + turn, and the track's pixels must not change under
        // the turn.
        if (half.count(cr.CellId) || quarter.count(cr.CellId)) {
            int turn = half.count(cr.CellId) ? 2 : 1;
            bool same = true;
            for (int k = 0; k < 4; ++k) same = same && rowSet(k) == rowSet(Mod4(k + turn));
            if (!same || pixels(0) != pixels(turn))
                Bad(Cat("cell ", id, " uses picture ", cr.CellId, ", which has ", turn == 2 ? "two rotation frames" : "one rotation frame",
                        ", but its track is not the same under a ", turn == 2 ? "half" : "quarter", " turn"));
            // With a quarter turn, both marsh bits or neither must be set.
            if (turn == 1 && (a & 96) != 0 && (a & 96) != 96)
                Bad(Cat("cell ", id, " uses the one-frame picture ", cr.CellId, " but its marsh runs one way only"));
        }
    }
    // Cells with a fixed role.
    if (!t.CellPresent(4)) Bad("cell 4 (start) is missing");
    else {
        if (!(t.cell[4].Cellattr & 128)) Bad("cell 4 (start) lacks the start bit 128");
        // The first path listed for side 0 must be path 2.
        if (t.cell[4].PathType[0][0] != 2) Bad(Cat("cell 4 (start) must offer path 2 first from the east side, offers ", t.cell[4].PathType[0][0]));
        if (!(t.cell[4].Cellattr & 1)) Bad("cell 4 (start) must be fixed (bit 1)");
    }
    if (!t.CellPresent(46)) Bad("cell 46 (goal) is missing");
    else {
        if (!(t.cell[46].Cellattr & 1)) Bad("cell 46 (goal) must be fixed (bit 1)");
        // The goal must have at least one path from each side, and every one of them must have a
        // goal dot.
        for (int k = 0; k < 4; ++k) {
            bool any = false;
            for (int j = 0; j < 4; ++j) {
                int pid = t.cell[46].PathType[k][j];
                if (!pid) continue;
                any = true;
                if (!HasEvent(Base(pid), kDotGoal)) Bad(Cat("cell 46 (goal): path ", pid, " from the ", kSideName[k], " has no goal dot (event 15)"));
            }
            if (!any) Bad(Cat("cell 46 (goal) cannot be entered from the ", kSideName[k], " side"));
        }
    }
    if (!t.CellPresent(33)) Bad("cell 33 (hole) is missing");
    else {
        if (!(t.cell[33].Cellattr & 1)) Bad("cell 33 (hole) must be fixed (bit 1)");
        // Every present path of the hole must be a dead end.
        for (auto& row : t.cell[33].PathType)
            for (int16_t pid : row)
                if (pid && t.PathPresent(Base(pid)) && t.path[Base(pid)].PathDir != -1) Bad(Cat("cell 33 (hole) lets the vehicle through on path ", pid));
    }
    if (!t.CellPresent(30)) Bad("cell 30 (warp) is missing");
    else {
        // The mask 12 must be fully set, meaning both warp bits.
        if ((t.cell[30].Cellattr & 12) != 12) Bad("cell 30 (warp) must have both warp bits 4 and 8");
        if (!(t.cell[30].Cellattr & 1)) Bad("cell 30 (warp) must be fixed (bit 1)");
    }
}

}  // namespace ralvo::dataset
