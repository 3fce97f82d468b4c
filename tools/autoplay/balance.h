// What the automatic player measures: per configuration (skill x player strength x
// screen size) the stages reached and cleared and why games ended.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/run_end.h"

namespace ralvo::autoplay {

// One stage number across the games of a configuration.
struct StageTally {
    int reached = 0;           // games that started this stage
    int cleared = 0;           // ... and reached its goal
    int64_t timeUsedS = 0;     // seconds of the stage's limit used, summed over the cleared ones
    int64_t scoreLeft = 0;     // stage score left at the goal (counted into the total), summed likewise
};

struct GameResult {
    int cleared = 0;           // stages cleared
    int32_t score = 0;         // final ScoreTotal
    RunEnd cause = RunEnd::None;  // why the game ended (None: stopped at the stage cap)
};

struct ConfigTally {
    int skill = 0;             // 0 beginner, 1 intermediate, 2 advanced
    int strength = 0;          // index into Strengths()
    int screen = 0;            // size row index (0 = smallest)
    int cols = 0, rows = 0;    // that size's board
    std::vector<StageTally> stages;  // index = stage number
    std::vector<GameResult> games;
    std::array<int, kRunEndCount> causes{};  // games ended by each cause
};

struct BalanceReport {
    uint64_t seed = 0;
    int gamesPerConfig = 0;
    int stageCap = 0;          // a game is stopped after this many stages
    std::vector<std::string> strengthNames;  // by strength index
    std::vector<ConfigTally> configs;
};

// Clear rate of stage s in percent (0 when no game reached it).
inline double ClearRate(const ConfigTally& c, size_t s) {
    if (s >= c.stages.size() || c.stages[s].reached == 0) return 0;
    return 100.0 * c.stages[s].cleared / c.stages[s].reached;
}

// One of the balance goals the data set is tuned for: met or not, and the figures that decide it.
struct GoalCheck {
    std::string goal;
    bool met = false;
    std::string figures;
};
std::vector<GoalCheck> CheckGoals(const BalanceReport& report);

// Writes balance.md (the goals first); false with a message on stderr when the file cannot be written.
bool WriteBalanceMarkdown(const BalanceReport& report, const std::string& path);
// Draws balance.png: one panel per skill level, clear rate (0..100 %) against stage,
// one line per player strength (one line style per screen size); false when it cannot be written.
// Its text needs a QGuiApplication, which the caller creates (QT_QPA_PLATFORM=offscreen will do).
bool DrawBalanceChart(const BalanceReport& report, const std::string& path);

}  // namespace ralvo::autoplay
