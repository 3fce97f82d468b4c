// The automatic player's model: how quickly it acts, how far along the vehicle's
// route it looks, and how dear a cell laid over another is to it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board_view.h"

namespace ralvo::autoplay {

struct Strength {
    std::string name;
    int reactionMs;     // game time from one decision to the next
    int lookahead;      // boxes ahead of the vehicle it plans for and would repair
    double costWeight;  // aversion to overlays: boxes of progress one box's worth of price weighs, on top of the price
};

// novice, average, expert.
const std::vector<Strength>& Strengths();

struct Move {
    bool place = false;  // false: wait and look again
    int x = 0, y = 0;    // the box to lay the offered cell on
};

class Player {
public:
    Player(const Strength& strength, uint64_t seed) : s_(strength), rng_(seed | 1) {}
    Move Decide(const BoardView& v);
    const Strength& strength() const { return s_; }

private:
    struct Look;
    // The kinds of move, tried in this order; each keeps the best so far in the look.
    void LayOnFrontiers(Look& look) const;
    void LayOver(Look& look) const;
    void LayAhead(Look& look) const;
    void PutAside(Look& look);
    void Tell(const Look& look) const;  // the decision on stderr (RALVO_AUTOPLAY_TRACE)

    uint64_t Next();  // the player's own dice: the game's generator is never touched
    double Value(BoardView& v, int traceBoxes) const;
    double TryAt(BoardView& v, int x, int y, int traceBoxes) const;

    Strength s_;
    uint64_t rng_;
};

}  // namespace ralvo::autoplay
