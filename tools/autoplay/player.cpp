#include "player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "route.h"

namespace ralvo::autoplay {

const std::vector<Strength>& Strengths() {
    static const std::vector<Strength> kStrengths = {
        {"novice", 1500, 1, 3.0},
        {"average", 1000, 3, 1.5},
        {"expert", 600, 8, 0.5},
    };
    return kStrengths;
}

uint64_t Player::Next() {
    // xorshift64*: fixed on every platform, so a seed replays.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return rng_ * 2685821657736338717ULL;
}

namespace {

// Boxes the vehicle must still enter from a frontier box on (that box and the goal
// included) before the goal counts.
int BoxesStillDemanded(const BoardView& v, int boxesBefore) {
    if (v.pass <= 0) return 1;
    const int64_t short_ = -(static_cast<int64_t>(v.scoreGoing) + static_cast<int64_t>(boxesBefore) * v.pass);
    return std::max<int64_t>(1, (short_ + v.pass - 1) / v.pass);
}

double EndValue(BoardView& v, const RouteEnd& e, int reactionMs) {
    switch (e.kind) {
        case EndKind::Goal: return 100.0 - e.boxes;
        case EndKind::Crash: return -1000.0 + 40.0 * std::min(e.boxes, 6);
        case EndKind::Loop: return -400.0;
        case EndKind::Unknown: return -50.0;
        case EndKind::Frontier: break;
    }
    int area = 0;
    const int way = WayToGoal(v, e.x, e.y, e.side, area);
    const int demanded = BoxesStillDemanded(v, e.boxes);
    double value = 2.0 * std::min(e.boxes, 4);
    if (way < 0) return value - 300.0 - demanded;
    const int remaining = std::max(way, demanded);
    value -= 10.0 * remaining;
    // Room to manoeuvre: open boxes the way ahead can still reach.
    value += 0.5 * std::min(area, 30);
    if (demanded > way && area < demanded) value -= 100.0;
    // Seconds to run what is laid and what is still to lay, a straight box being 81 dots.
    const double seconds = (e.dots / 81.0 + remaining) * v.msPerBox / 1000.0;
    if (seconds > v.timeLeftS) value -= 150.0;
    // The box must be filled before the vehicle gets there: the fewer looks at new offers
    // the player has left, the likelier it runs into the empty box.
    const double msLeft = e.dots * v.msPerBox / 81.0 + v.readyS * 1000.0;
    const int looks = static_cast<int>(msLeft / reactionMs);
    // Not every piece that fits is one the player would take, so it counts on half of them.
    const double miss = std::pow(1.0 - 0.5 * FitChance(v, e.x, e.y, e.side), looks);
    return (1.0 - miss) * value + miss * (-1000.0 + 40.0 * std::min(e.boxes + 1, 6));
}

}  // namespace

double Player::Value(BoardView& v, int traceBoxes) const {
    const Route r = TraceRoute(v, traceBoxes);
    double sum = 0;
    for (const RouteEnd& e : r.ends) sum += e.chance * EndValue(v, e, s_.reactionMs);
    return sum;
}

double Player::TryAt(BoardView& v, int x, int y, int traceBoxes) const {
    const BoxRec old = v.box[x][y];
    const int32_t oldScore = v.scoreGoing;
    if (old.Cell != 0) v.scoreGoing += v.onto;
    v.box[x][y] = {v.offerCell, v.offerRot, v.offerAttr};
    const double value = Value(v, traceBoxes);
    v.box[x][y] = old;
    v.scoreGoing = oldScore;
    return value;
}

// One decision: the board as seen, where the vehicle goes, and the best move so far.
struct Player::Look {
    Look(const BoardView& view, int boxes) : v(view), traceBoxes(boxes), route(TraceRoute(v, boxes)) {}

    void Consider(double value, int x, int y) {
        if (value > bestValue + 1e-9) {
            bestValue = value;
            best = {true, x, y};
        }
    }
    bool Layable(int x, int y) const {
        return v.Inside(x, y) && !(x == v.vehicle.x && y == v.vehicle.y) && !v.Fixed(x, y);
    }
    bool OnRoute(int x, int y) const {
        return std::any_of(route.boxes.begin(), route.boxes.end(), [&](const RouteBox& b) { return b.x == x && b.y == y; });
    }
    bool InPlan(int x, int y) const {
        return std::any_of(plan.begin(), plan.end(), [&](const PlanStep& s) { return s.x == x && s.y == y; });
    }

    BoardView v;
    const int traceBoxes;
    const Route route;
    const RouteEnd* front = nullptr;  // the likeliest box where the laid track runs out
    std::vector<PlanStep> plan;
    double now = 0;  // the value of the board as it lies
    Move best;
    double bestValue = 0;
};

Move Player::Decide(const BoardView& view) {
    Look look(view, s_.lookahead + 6);
    for (const RouteEnd& e : look.route.ends) look.now += e.chance * EndValue(look.v, e, s_.reactionMs);
    look.bestValue = look.now;
    LayOnFrontiers(look);
    LayOver(look);
    LayAhead(look);
    const bool goalSure = std::all_of(look.route.ends.begin(), look.route.ends.end(),
                                      [](const RouteEnd& e) { return e.kind == EndKind::Goal; });
    if (!look.best.place && !goalSure) PutAside(look);
    if (std::getenv("RALVO_AUTOPLAY_TRACE")) Tell(look);
    return look.best;
}

void Player::LayOnFrontiers(Look& look) const {
    for (const RouteEnd& e : look.route.ends) {
        if (e.kind != EndKind::Frontier) continue;
        const RouteEnd* f = look.front;
        if (!f || e.chance > f->chance + 1e-9 || (std::abs(e.chance - f->chance) < 1e-9 && e.dots < f->dots))
            look.front = &e;
        look.Consider(TryAt(look.v, e.x, e.y, look.traceBoxes), e.x, e.y);
    }
}

void Player::LayOver(Look& look) const {
    // Over track the vehicle will run (a repair or a new direction), or over a cell in the
    // way ahead (to open a way to the goal), at a price.
    BoardView& v = look.v;
    const double price = 10.0 * s_.costWeight * (v.pass > 0 ? -static_cast<double>(v.onto) / v.pass : 0);
    for (const RouteBox& b : look.route.boxes) {
        if (b.depth > s_.lookahead || !look.Layable(b.x, b.y) || v.box[b.x][b.y].Cell == 0) continue;
        look.Consider(TryAt(v, b.x, b.y, look.traceBoxes) - price, b.x, b.y);
    }
    const RouteEnd* front = look.front;
    if (!front || s_.lookahead <= 1) return;
    for (int x = 0; x < v.cols; ++x)
        for (int y = 0; y < v.rows; ++y) {
            if (v.box[x][y].Cell == 0 || !look.Layable(x, y)) continue;
            if (std::abs(x - front->x) + std::abs(y - front->y) > s_.lookahead / 2 + 1) continue;
            if (!look.OnRoute(x, y)) look.Consider(TryAt(v, x, y, look.traceBoxes) - price, x, y);
        }
}

void Player::LayAhead(Look& look) const {
    // On a planned way to the goal, where the offer fits the way in and out.
    const RouteEnd* front = look.front;
    if (!front) return;
    BoardView& v = look.v;
    look.plan = PlanWay(v, front->x, front->y, front->side, BoxesStillDemanded(v, front->boxes));
    for (size_t i = 1; i + 1 < look.plan.size() && static_cast<int>(i) < s_.lookahead; ++i) {
        const PlanStep& step = look.plan[i];
        if (!step.empty || !look.Layable(step.x, step.y)) continue;
        const BoxRec old = v.box[step.x][step.y];
        v.box[step.x][step.y] = {v.offerCell, v.offerRot, v.offerAttr};
        const bool fits = SureExit(v, step.x, step.y, step.entry) == step.exit;
        v.box[step.x][step.y] = old;
        if (fits) look.Consider(look.now + 6.0 - 0.5 * static_cast<double>(i), step.x, step.y);
    }
}

void Player::PutAside(Look& look) {
    // Nothing helps: the offer goes out of the way, so that a new one comes.
    BoardView& v = look.v;
    const int refX = look.front ? look.front->x : v.vehicle.x, refY = look.front ? look.front->y : v.vehicle.y;
    std::vector<std::pair<int, int>> spots;
    // A careful player keeps it away from the boxes the way ahead may need.
    const int keepClear = s_.lookahead <= 1 ? 1 : 2;
    for (int x = 0; x < v.cols; ++x)
        for (int y = 0; y < v.rows; ++y) {
            if (v.box[x][y].Cell != 0 || !look.Layable(x, y) || look.InPlan(x, y)) continue;
            if (std::abs(x - refX) + std::abs(y - refY) <= keepClear) continue;
            bool frontier = false;
            for (const RouteEnd& e : look.route.ends) frontier |= e.kind == EndKind::Frontier && e.x == x && e.y == y;
            if (!frontier) spots.push_back({x, y});
        }
    if (spots.empty() && look.now < -250.0) {
        // No room left and the way is lost as it lies: over a cell off the route.
        for (int x = 0; x < v.cols; ++x)
            for (int y = 0; y < v.rows; ++y)
                if (v.box[x][y].Cell != 0 && look.Layable(x, y) && !look.InPlan(x, y) && !look.OnRoute(x, y))
                    spots.push_back({x, y});
    }
    if (spots.empty()) return;
    // Far from the way ahead and hemmed in: where a cell is least likely to be needed.
    auto out = [&](const std::pair<int, int>& s) {
        int d = std::abs(s.first - refX) + std::abs(s.second - refY);
        for (const PlanStep& p : look.plan) d = std::min(d, std::abs(s.first - p.x) + std::abs(s.second - p.y));
        int open = 0;
        for (int side = 0; side < 4; ++side) {
            const int nx = s.first + StepX(side), ny = s.second + StepY(side);
            open += v.Inside(nx, ny) && v.box[nx][ny].Cell == 0;
        }
        return 2 * d - open;
    };
    if (s_.lookahead <= 1) {
        // A player who looks one box ahead puts it just somewhere out of the way.
        int most = INT_MIN;
        for (const auto& s : spots) most = std::max(most, out(s));
        std::vector<std::pair<int, int>> far;
        for (const auto& s : spots)
            if (out(s) >= most - 2) far.push_back(s);
        const auto& s = far[Next() % far.size()];
        look.best = {true, s.first, s.second};
        return;
    }
    // Of the furthest few, the one that leaves the way ahead best.
    std::stable_sort(spots.begin(), spots.end(), [&](const auto& a, const auto& b) { return out(a) > out(b); });
    if (spots.size() > 12) spots.resize(12);
    double bestPut = -1e18;
    int bestOut = 0;
    for (const auto& s : spots) {
        const double value = TryAt(v, s.first, s.second, look.traceBoxes);
        const int o = out(s);
        if (value > bestPut + 1e-9 || (value > bestPut - 1e-9 && o > bestOut)) {
            bestPut = value;
            bestOut = o;
            look.best = {true, s.first, s.second};
        }
    }
}

void Player::Tell(const Look& look) const {
    const BoardView& v = look.v;
    std::fprintf(stderr, "vehicle %d,%d e%d p%d d%d score %d offer %d/%d now %.1f", v.vehicle.x, v.vehicle.y,
                 v.vehicle.entry, v.vehicle.path, v.vehicle.dot, v.scoreGoing, v.offerCell, v.offerRot, look.now);
    for (const RouteEnd& e : look.route.ends)
        std::fprintf(stderr, " [end %d p%.2f b%d d%d at %d,%d s%d]", static_cast<int>(e.kind), e.chance, e.boxes,
                     e.dots, e.x, e.y, e.side);
    std::fprintf(stderr, " -> %s %d,%d (%.1f)\n", look.best.place ? "lay" : "wait", look.best.x, look.best.y,
                 look.bestValue);
}

}  // namespace ralvo::autoplay
