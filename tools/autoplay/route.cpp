/*
 * Reads a board view to foresee where the vehicle will go and to plan track toward the goal.
 * TraceRoute walks the laid track from the vehicle's next dot, splits the chance evenly at
 * switches and warps, and records each place a branch stops, along with the boxes passed. SureExit
 * decides whether a laid cell leads from one side to exactly one other; LearnOffers uses it to
 * weigh how much of the dice's weight fits each entry and exit pair, and FitChance turns that into
 * a chance for a box. WayToGoal searches breadth first for a distance, and PlanWay depth first for
 * a concrete way. Both treat an empty box as open on every other side and a laid cell as open only
 * through its sure exit.
 */
#include "route.h"

#include <algorithm>
#include <cstdlib>

#include "model/state.h"

namespace ralvo::autoplay {

namespace {

// Once 48 ends are recorded, each further end is marked Unknown and Walk stops descending, which
// bounds the branching on a board full of switches.
constexpr int kMaxEnds = 48;
// State of one TraceRoute call. Keys are pushed to `seen` before a box's paths are walked and
// popped after, so a Loop means a branch returned to its own earlier (box, entry); another branch
// passing there does not count.
struct Walker {
    const BoardView& v;
    int maxBoxes;
    Route route;
    std::vector<int> seen;  // (x, y, entry) keys on the way walked now

    void End(EndKind kind, double chance, int boxes, int dots, int x, int y, int side, RunEnd why) {
        if (route.ends.size() >= kMaxEnds) kind = EndKind::Unknown;
        route.ends.push_back({kind, chance, boxes, dots, x, y, side, why});
    }

    // Keeps each box once in route.boxes at the smallest depth any branch reached it: reached at
    // depth 5 and then 3, it keeps 3.
    void NoteBox(int x, int y, int depth) {
        for (RouteBox& b : route.boxes)
            if (b.x == x && b.y == y) {
                b.depth = std::min(b.depth, depth);
                return;
            }
        route.boxes.push_back({x, y, depth});
    }

    // The vehicle in box (x, y), entered by `entry`, on `path`, about to run dot `from`.
    void Walk(int x, int y, int entry, int path, int from, double chance, int boxes, int dots) {
        if (route.ends.size() >= kMaxEnds) {
            End(EndKind::Unknown, chance, boxes, dots, x, y, entry, RunEnd::None);
            return;
        }
        const PathRec& p = v.tables->PathDim[static_cast<size_t>(path)];
        // Each pass looks at the event from `at` onward. A warp with no exit, or a turntable that
        // lets the vehicle through, advances one dot and looks again. Crash, goal and a blocking
        // turntable end the branch, and any other event leaves the loop for the path's end.
        for (int at = from;;) {
            const Event e = v.FirstEvent(path, at, at);
            const int runDots = dots + (at - from);
            if (e == Event::Crash) {
                End(EndKind::Crash, chance, boxes, runDots, x, y, entry, CrashDotCause(v.box[x][y].BoxAttr, path));
                return;
            }
            if (e == Event::Goal) {
                // The score is widened to 64 bits before adding. Example with pass 10 and
                // scoreGoing -30: a goal at 2 boxes gives -10, so GoalBelowZero; at 3 boxes it
                // gives 0, so Goal.
                const bool enough = v.scoreGoing + static_cast<int64_t>(boxes) * v.pass >= 0;
                End(enough ? EndKind::Goal : EndKind::Crash, chance, boxes, runDots, x, y, entry,
                    enough ? RunEnd::Goal : RunEnd::GoalBelowZero);
                return;
            }
            if (e == Event::TurntableTest && !v.TurntableLets(x, y, entry)) {
                End(EndKind::Crash, chance, boxes, runDots, x, y, entry, RunEnd::Turntable);
                return;
            }
            if (e == Event::Warp) {
                std::vector<PlanStep> targets;  // x, y, entry (absolute) of each warp exit
                for (int tx = 0; tx < v.cols; ++tx)
                    for (int ty = 0; ty < v.rows; ++ty) {
                        if (v.box[tx][ty].Cell <= 0 || !(v.CellOf(tx, ty).Cellattr & 12)) continue;
                        const CellRec& c = v.CellOf(tx, ty);
                        for (int s = 0; s < 4; ++s)
                            for (int j = 0; j < 4; ++j)
                                if (c.PathType[s][j] == 3) targets.push_back({tx, ty, BoardSide(s, v.box[tx][ty].Rot), 0, false});
                    }
                if (!targets.empty()) {
                    // The chance is split evenly over the exits, and boxes is not increased: 0.5
                    // over two exits gives 0.25 each. Each exit continues on path 3 from the dot
                    // after its middle.
                    const double each = chance / static_cast<double>(targets.size());
                    const int mid = v.tables->PathDim[3].PathMid;
                    for (const PlanStep& t : targets) Walk(t.x, t.y, t.entry, 3, mid + 1, each, boxes, runDots);
                    return;
                }
                at += 1;  // no warp exit: the vehicle runs over the warp dot
                continue;
            }
            // A turntable that passed the TurntableLets check above is run over like a plain dot.
            if (e == Event::TurntableTest) {
                at += 1;
                continue;
            }
            break;  // the path's end
        }
        const int d = v.ExitOf(path, entry);
        // Counts the rest of the path's dots. The max keeps this at zero when `from` is already
        // past PathLen.
        const int runDots = dots + std::max(0, p.PathLen - from);
        if (d < 0) {
            End(EndKind::Crash, chance, boxes, runDots, x, y, entry, RunEnd::DeadEnd);
            return;
        }
        const int nx = x + StepX(d), ny = y + StepY(d), ne = Opposite(d);
        if (!v.Inside(nx, ny)) {
            End(EndKind::Crash, chance, boxes, runDots, x, y, entry, RunEnd::OffBoard);
            return;
        }
        // An empty neighbour is a Frontier at that box, with the side the vehicle would enter by,
        // and boxes stays as it was.
        if (v.box[nx][ny].Cell == 0) {
            End(EndKind::Frontier, chance, boxes, runDots, nx, ny, ne, RunEnd::None);
            return;
        }
        // The box is noted before the NoPath check, so a box that leads nowhere still appears in
        // route.boxes.
        NoteBox(nx, ny, boxes + 1);
        const std::array<int16_t, 4> paths = v.PathsFrom(nx, ny, ne);
        // Only paths[0..n) are walked below, which takes the nonzero entries to come first;
        // SureExit's break on 0 relies on the same order.
        const int n = static_cast<int>(std::count_if(paths.begin(), paths.end(), [](int16_t q) { return q != 0; }));
        if (n == 0) {
            End(EndKind::Crash, chance, boxes + 1, runDots, nx, ny, ne, RunEnd::NoPath);
            return;
        }
        // With maxBoxes 20, the 21st box ends the branch as Unknown.
        if (boxes + 1 > maxBoxes) {
            End(EndKind::Unknown, chance, boxes + 1, runDots, nx, ny, ne, RunEnd::None);
            return;
        }
        // The key is unique per box and entry side, since ne < 4 and ny < kMaxBoxY.
        const int key = (nx * kMaxBoxY + ny) * 4 + ne;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            End(EndKind::Loop, chance, boxes + 1, runDots, nx, ny, ne, RunEnd::None);
            return;
        }
        seen.push_back(key);
        // Each path of a switch gets an equal share: two paths give 0.5 each, as in the switch
        // test.
        for (int j = 0; j < n; ++j) Walk(nx, ny, ne, paths[static_cast<size_t>(j)], 0, chance / n, boxes + 1, runDots);
        seen.pop_back();
    }
};

}  // namespace

// Starts at the dot after the vehicle's, with chance 1 and no boxes. The vehicle's own key is
// seeded, so coming back into its box by the same side counts as a Loop.
Route TraceRoute(const BoardView& v, int maxBoxes) {
    Walker w{v, maxBoxes, {}, {}};
    const VehicleAt& at = v.vehicle;
    w.seen.push_back((at.x * kMaxBoxY + at.y) * 4 + at.entry);
    w.Walk(at.x, at.y, at.entry, at.path, at.dot + 1, 1.0, 0, 0);
    return w.route;
}

// Returns the one side every path from `entry` leaves by. It returns -1 when there are no paths,
// when a path meets any event other than a turntable that lets it pass, when a path has no exit,
// or when two paths leave by different sides. A switch whose branches leave by the same side still
// counts as sure.
int SureExit(const BoardView& v, int x, int y, int entry) {
    const std::array<int16_t, 4> paths = v.PathsFrom(x, y, entry);
    int exit = -1;
    for (int16_t p : paths) {
        if (p == 0) break;
        int at = 0;
        for (Event e = v.FirstEvent(p, 0, at); e != Event::None; e = v.FirstEvent(p, at + 1, at)) {
            if (e != Event::TurntableTest || !v.TurntableLets(x, y, entry)) return -1;
        }
        const int d = v.ExitOf(p, entry);
        if (d < 0 || (exit >= 0 && d != exit)) return -1;
        exit = d;
    }
    return exit;
}

// Fills fit[entry][exit] with weight / 4 for each rotation that leads surely from entry to exit.
// Example: a cell of weight 8 doing so in two rotations adds 4. Box (0, 0) is borrowed with
// attribute 0 and restored afterwards.
void LearnOffers(BoardView& v) {
    const Tables& tables = *v.tables;
    for (auto& row : v.fit)
        for (double& f : row) f = 0;
    // With no dice weight or no board, fit stays all zero, and FitChance then returns 0.
    if (tables.CellDiceTotal <= 0 || v.cols == 0 || v.rows == 0) return;
    // A cell's own track decides where it leads, so one box serves to try them all.
    const BoxRec old = v.box[0][0];
    for (int id = 1; id <= tables.CellDiceLine; ++id) {
        const int weight = tables.CellDice[static_cast<size_t>(id)][9];
        if (weight <= 0) continue;
        for (int16_t rot = 0; rot < 4; ++rot) {
            v.box[0][0] = {static_cast<int16_t>(id), rot, 0};
            for (int entry = 0; entry < 4; ++entry) {
                const int d = SureExit(v, 0, 0, entry);
                if (d >= 0) v.fit[entry][d] += weight / 4.0;
            }
        }
    }
    v.box[0][0] = old;
}

// Sums the fit of the exits that stay on the board and divides by the total weight. Example: a
// total of 100 with 30 on sides inside the board gives 0.3; at a corner, the sides that lead off
// the board are left out.
double FitChance(const BoardView& v, int x, int y, int entry) {
    if (v.tables->CellDiceTotal <= 0) return 0;
    double fit = 0;  // whole quarters: exact whatever the order of the sum
    for (int d = 0; d < 4; ++d)
        if (v.Inside(x + StepX(d), y + StepY(d))) fit += v.fit[entry][d];
    return fit / v.tables->CellDiceTotal;
}

namespace {

// True only if there is at least one path from `entry` and each path's first event is Goal.
bool IsGoalFrom(const BoardView& v, int x, int y, int entry) {
    const std::array<int16_t, 4> paths = v.PathsFrom(x, y, entry);
    if (paths[0] == 0) return false;
    for (int16_t p : paths) {
        if (p == 0) break;
        int at = 0;
        if (v.FirstEvent(p, 0, at) != Event::Goal) return false;
    }
    return true;
}

// The sides a vehicle in (x, y), entered by `entry`, may leave by: any other side of an
// empty box, the one sure exit of a laid cell.
int Exits(const BoardView& v, int x, int y, int entry, int out[3]) {
    if (v.box[x][y].Cell == 0) {
        int n = 0;
        for (int d = 0; d < 4; ++d)
            if (d != entry) out[n++] = d;
        return n;
    }
    const int d = SureExit(v, x, y, entry);
    if (d < 0) return 0;
    out[0] = d;
    return 1;
}

}  // namespace

// Start dist is 1, so best counts the boxes up to and including the goal: a goal next to the start
// gives 2. The search is breadth first, so the first goal met is the nearest, and best keeps it.
// The search still runs to the end so that `area` counts every reachable empty box. Goal boxes are
// never queued, and the vehicle's box is never entered.
int WayToGoal(const BoardView& v, int x, int y, int side, int& area) {
    // Breadth first over (box, entry side); laid cells pass only on one sure way.
    static thread_local int dist[kMaxBoxX][kMaxBoxY][4];
    static thread_local bool reached[kMaxBoxX][kMaxBoxY];
    for (int i = 0; i < v.cols; ++i)
        for (int j = 0; j < v.rows; ++j) {
            reached[i][j] = false;
            for (int s = 0; s < 4; ++s) dist[i][j][s] = -1;
        }
    struct State { int x, y, e; };
    std::vector<State> queue{{x, y, side}};
    dist[x][y][side] = 1;
    area = 0;
    int best = -1;
    for (size_t head = 0; head < queue.size(); ++head) {
        const State s = queue[head];
        const int d0 = dist[s.x][s.y][s.e];
        if (v.box[s.x][s.y].Cell == 0 && !reached[s.x][s.y]) {
            reached[s.x][s.y] = true;
            ++area;
        }
        int out[3];
        const int n = Exits(v, s.x, s.y, s.e, out);
        for (int i = 0; i < n; ++i) {
            const int nx = s.x + StepX(out[i]), ny = s.y + StepY(out[i]), ne = Opposite(out[i]);
            if (!v.Inside(nx, ny) || dist[nx][ny][ne] >= 0) continue;
            if (v.vehicle.x == nx && v.vehicle.y == ny) continue;
            if (v.box[nx][ny].Cell != 0) {
                if (IsGoalFrom(v, nx, ny, ne)) {
                    if (best < 0) best = d0 + 1;
                    continue;
                }
                // A fixed cell with no sure exit can never be passed and is dropped. Other laid
                // cells are queued, but Exits gives them no way on.
                if (v.Fixed(nx, ny) && SureExit(v, nx, ny, ne) < 0) continue;
            }
            dist[nx][ny][ne] = d0 + 1;
            queue.push_back({nx, ny, ne});
        }
    }
    return best;
}

// Returns the steps from the start to the goal box, whose step has exit -1, or an empty way if no
// goal exists or none is found. The target is the first goal box in the x-then-y scan. A way may
// run to minBoxes + 4 boxes, and the whole search is limited to 3000 calls.
std::vector<PlanStep> PlanWay(const BoardView& v, int x, int y, int side, int minBoxes) {
    // Depth first, trying first the neighbour whose distance to the goal best fits the
    // length still wanted; gives up after a fixed number of steps.
    std::vector<PlanStep> way, best;
    std::vector<bool> used(static_cast<size_t>(kMaxBoxX * kMaxBoxY), false);
    int budget = 3000;
    const int maxBoxes = minBoxes + 4;
    struct Search {
        const BoardView& v;
        std::vector<PlanStep>& way;
        std::vector<PlanStep>& best;
        std::vector<bool>& used;
        int& budget;
        int minBoxes, maxBoxes;
        bool Go(int x, int y, int entry) {
            // The budget is shared by reference across all the recursion; once it runs out, every
            // call fails, and `best` is left as it was.
            if (--budget < 0) return false;
            int out[3];
            const int n = Exits(v, x, y, entry, out);
            const bool empty = v.box[x][y].Cell == 0;
            // Boxes are marked, not (box, entry) pairs, so a way never crosses itself. The mark is
            // cleared on every return, which frees the box for other branches.
            used[static_cast<size_t>(x * kMaxBoxY + y)] = true;
            struct Option { int d, nx, ny, ne, score; };
            std::vector<Option> options;
            for (int i = 0; i < n; ++i) {
                const int nx = x + StepX(out[i]), ny = y + StepY(out[i]), ne = Opposite(out[i]);
                if (!v.Inside(nx, ny) || used[static_cast<size_t>(nx * kMaxBoxY + ny)]) continue;
                if (v.vehicle.x == nx && v.vehicle.y == ny) continue;
                options.push_back({out[i], nx, ny, ne, Manhattan(nx, ny)});
            }
            // Track already laid the right way is progress for free: tried first.
            const int wanted = minBoxes - static_cast<int>(way.size()) - 1;
            auto rank = [&](const Option& o) {
                const bool laid = v.box[o.nx][o.ny].Cell != 0 && SureExit(v, o.nx, o.ny, o.ne) >= 0;
                return std::abs(o.score - wanted) - (laid ? 2 : 0);
            };
            std::stable_sort(options.begin(), options.end(),
                             [&](const Option& a, const Option& b) { return rank(a) < rank(b); });
            for (const Option& o : options) {
                way.push_back({x, y, entry, o.d, empty});
                if (v.box[o.nx][o.ny].Cell != 0 && IsGoalFrom(v, o.nx, o.ny, o.ne)) {
                    // The goal is accepted only if the way, counting the goal box, reaches
                    // minBoxes: with minBoxes 5, four steps plus the goal box is enough.
                    if (static_cast<int>(way.size()) + 1 >= minBoxes) {
                        best = way;
                        best.push_back({o.nx, o.ny, o.ne, -1, false});
                        used[static_cast<size_t>(x * kMaxBoxY + y)] = false;
                        return true;
                    }
                } else if (static_cast<int>(way.size()) + 1 < maxBoxes && (v.box[o.nx][o.ny].Cell == 0 || SureExit(v, o.nx, o.ny, o.ne) >= 0)) {
                    if (Go(o.nx, o.ny, o.ne)) {
                        used[static_cast<size_t>(x * kMaxBoxY + y)] = false;
                        return true;
                    }
                }
                way.pop_back();
            }
            used[static_cast<size_t>(x * kMaxBoxY + y)] = false;
            return false;
        }
        // Manhattan distance to the goal box: a cheap guide for the order of trial.
        int Manhattan(int nx, int ny) const { return std::abs(nx - goalX) + std::abs(ny - goalY) + 1; }
        int goalX = 0, goalY = 0;
    } search{v, way, best, used, budget, minBoxes, maxBoxes};
    bool found = false;
    // The scan stops at the first box with any side from which IsGoalFrom holds.
    for (int gx = 0; gx < v.cols && !found; ++gx)
        for (int gy = 0; gy < v.rows && !found; ++gy)
            for (int s = 0; s < 4 && !found; ++s)
                if (IsGoalFrom(v, gx, gy, s)) {
                    search.goalX = gx;
                    search.goalY = gy;
                    found = true;
                }
    if (!found) return {};
    search.Go(x, y, side);
    return best;
}

}  // namespace ralvo::autoplay
