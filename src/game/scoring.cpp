#include "game/scoring.h"

#include <cmath>

#include "model/state.h"
#include "render/counters.h"

namespace ralvo {

void TransferStageScore(Game& g) {
    auto step = static_cast<int32_t>(std::floor(g.ScoreGoing / 20.0));
    if (step == 0) step = 1;
    while (g.ScoreGoing > 0) {
        int32_t amount = g.ScoreGoing > step ? step : g.ScoreGoing;
        g.ScoreTotal += amount;
        g.ScoreGoing -= amount;
        ShowScores(g);
        g.plat.Sleep(100);
    }
    g.ClearCount += 1;
}

}  // namespace ralvo
