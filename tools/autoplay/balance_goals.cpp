/*
 * CheckGoals turns the per-configuration tallies of a BalanceReport into a list of goal checks,
 * each holding a goal sentence, whether it was met, and the figures behind it. Configurations are
 * looked up by skill, strength and screen. Strength 0 is treated as the novice, and the last entry
 * of strengthNames as the expert. The checks come out in a fixed order: the novice's stage-0 clear
 * rate, then each configuration's clear-rate trend, then each higher skill against beginner, then
 * the expert reaching stage 10.
 */
#include <algorithm>
#include <cstdio>

#include "balance.h"
#include "balance_shared.h"

namespace ralvo::autoplay {

namespace {

// Formats one decimal place followed by " %", e.g. 12.34 gives "12.3 %".
std::string Percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", v);
    return buf;
}

// Linear search that returns the first matching tally, or nullptr when none matches; the pointer
// stays valid only while r.configs is unchanged.
const ConfigTally* Find(const BalanceReport& r, int skill, int strength, int screen) {
    for (const ConfigTally& c : r.configs)
        if (c.skill == skill && c.strength == strength && c.screen == screen) return &c;
    return nullptr;
}

// Mean of stages cleared per game, e.g. 2, 3 and 7 give 4.0; an empty game list gives 0 rather
// than dividing by zero.
double MeanCleared(const ConfigTally& c) {
    if (c.games.empty()) return 0;
    double sum = 0;
    for (const GameResult& g : c.games) sum += g.cleared;
    return sum / static_cast<double>(c.games.size());
}

// Stages enough games reached to say something about: a tenth of them, at least 5.
int Enough(const BalanceReport& r) { return std::max(5, r.gamesPerConfig / 10); }

}  // namespace

std::vector<GoalCheck> CheckGoals(const BalanceReport& r) {
    std::vector<GoalCheck> goals;
    // Distinct screen indices, sorted so the per-screen checks come out in ascending order and
    // front() is the lowest screen.
    std::vector<int> screens;
    for (const ConfigTally& c : r.configs)
        if (std::find(screens.begin(), screens.end(), c.screen) == screens.end()) screens.push_back(c.screen);
    std::sort(screens.begin(), screens.end());
    // With no strength names the expert index is -1, so the strength loop below runs no
    // iterations.
    const int novice = 0, expert = static_cast<int>(r.strengthNames.size()) - 1;

    // This goal is left out of the list entirely when there are no configurations or no
    // beginner/novice tally on the lowest screen.
    if (const ConfigTally* c = screens.empty() ? nullptr : Find(r, 0, novice, screens.front())) {
        const double rate = ClearRate(*c, 0);
        goals.push_back({"the novice clears stage 0 at beginner on the smallest board (" + SizeName(*c) +
                             ") in at least 80 % of games",
                         rate >= 80.0, Percent(rate)});
    }

    // Clear rates fall as stages rise (a least-squares slope of at most 0 over the stages enough
    // games reached) and never halve from one stage to the next.
    for (const ConfigTally& c : r.configs) {
        // Running sums for a least-squares line of clear rate against stage index: count, sum of
        // s, sum of rate, sum of s², sum of s·rate.
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        std::string wall;
        for (size_t s = 0; s < c.stages.size(); ++s) {
            // Stops at the first stage with too few games, so any later well-sampled stage is
            // ignored.
            if (c.stages[s].reached < Enough(r)) break;
            const double rate = ClearRate(c, s);
            n += 1, sx += s, sy += rate, sxx += static_cast<double>(s * s), sxy += s * rate;
            // Only the first halving is kept, e.g. 60 % followed by 25 % counts (25 < 30).
            if (s > 0 && rate < ClearRate(c, s - 1) / 2 && wall.empty())
                wall = "stage " + std::to_string(s) + ": " + Percent(rate) + " after " + Percent(ClearRate(c, s - 1));
        }
        // Example: rates 90, 80, 70 at stages 0–2 give (3·220 − 3·240)/(3·5 − 9) = −10. With fewer
        // than two points the slope is 0, which passes.
        const double slope = n >= 2 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
        const std::string who = SkillName(c.skill) + ", " + SizeName(c) + ", " + StrengthName(r, c.strength);
        char buf[96];
        std::snprintf(buf, sizeof buf, "%+.1f points a stage over %d stages", slope, static_cast<int>(n));
        goals.push_back({who + ": the clear rate falls as stages rise, never halving at once", slope <= 0 && wall.empty(),
                         wall.empty() ? std::string(buf) : std::string(buf) + "; halves at " + wall});
    }

    // Compares intermediate (1) and advanced (2) with beginner for each screen and strength; both
    // tallies must exist, and the comparison is strict, so equal means fail.
    for (int screen : screens)
        for (int strength = 0; strength <= expert; ++strength) {
            const ConfigTally* beginner = Find(r, 0, strength, screen);
            if (!beginner) continue;
            for (int skill = 1; skill <= 2; ++skill) {
                const ConfigTally* c = Find(r, skill, strength, screen);
                if (!c) continue;
                char buf[96];
                std::snprintf(buf, sizeof buf, "%.2f against %.2f stages cleared a game", MeanCleared(*c),
                              MeanCleared(*beginner));
                goals.push_back({SkillName(skill) + " is harder than beginner for the " + StrengthName(r, strength) +
                                     " on " + SizeName(*c),
                                 MeanCleared(*c) < MeanCleared(*beginner), buf});
            }
        }

    // Counts games with at least 10 stages cleared; a tally with no games gives 0 % and fails.
    for (int screen : screens)
        if (const ConfigTally* c = Find(r, 0, expert, screen)) {
            int reached = 0;
            for (const GameResult& g : c->games) reached += g.cleared >= 10;
            const double rate = c->games.empty() ? 0 : 100.0 * reached / static_cast<double>(c->games.size());
            goals.push_back({"the expert reaches stage 10 at beginner on " + SizeName(*c) + " in at least half of its games",
                             rate >= 50.0, Percent(rate)});
        }
    return goals;
}

}  // namespace ralvo::autoplay
