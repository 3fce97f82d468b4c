/*
 * Moves the stage score into the total in twentieths, redrawing the counters each time, then
 * counts the stage as cleared.
 */
#include "game/scoring.h"

#include <cmath>

#include "model/state.h"
#include "render/counters.h"

namespace ralvo {

void TransferStageScore(Game& g) {
    // ScoreGoing 250 gives step 12: twenty steps of 12, then a last step of 10. Below 20 the floor
    // is 0, so the step is raised to 1.
    auto step = static_cast<int32_t>(std::floor(g.run.ScoreGoing / 20.0));
    if (step == 0) step = 1;
    while (g.run.ScoreGoing > 0) {
        int32_t amount = g.run.ScoreGoing > step ? step : g.run.ScoreGoing;
        g.run.ScoreTotal += amount;
        g.run.ScoreGoing -= amount;
        ShowScores(g);
        g.plat.Sleep(100);
    }
    g.run.ClearCount += 1;
}

}  // namespace ralvo
