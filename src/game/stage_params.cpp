/*
 * Turns a stage row, a skill row and a screen-size row into the run's stage variables. Each value
 * is the stage figure scaled by the skill percentage, and some also by a screen percentage, then
 * rounded ties-to-even and range-checked for its variable. Values are stored only when all of them
 * fit, and ApplyStageParams starts the stage only then.
 */
#include <algorithm>

#include "data/config.h"
#include "data/rounding.h"
#include "game/stage.h"
#include "model/state.h"

namespace ralvo {

bool SetStageVariables(Game& g) {
    int stageRow = -1;
    // The first row in table order whose first column is at most CurStage wins, so row order
    // decides; if no row matches, it stops with kCfgNoStageRow.
    for (int r = 0; r < g.tables.StageParamLine; ++r)
        if (g.tables.StageParam[r][0] <= g.run.CurStage) { stageRow = r; break; }
    if (stageRow < 0) {
        const int16_t cod = kCfgNoStageRow;
        ErrorStop(g, 21, cod);
        return false;
    }

    const ParamRow& S = g.tables.StageParam[stageRow];
    const ParamRow& K = g.tables.SkillParam[std::clamp(g.options.OptSkill, 0, 2)];
    const ParamRow& C = g.tables.ScreenSize[std::clamp(g.options.OptScreen, 0, 9)];
    bool ok = true;
    // Rounds ties to even; a result its variable cannot hold stops with the stage row's detail.
    auto value = [&](double v, double lo, double hi) -> int32_t {
        const double r = RoundEven(v);
        if (!(r >= lo && r <= hi)) { ok = false; return 0; }
        return static_cast<int32_t>(r);
    };
    constexpr double lo32 = -2147483648.0, hi32 = 2147483647.0, lo16 = -32768.0, hi16 = 32767.0;

    const int32_t moveInterval = value(S[1] * (K[1] / 100.0), lo32, hi32);
    const int32_t timeOut = value(S[2] * (K[2] / 100.0) * (C[4] / 100.0), lo32, hi32);
    // Negated: a stage figure of 500 at skill and screen 100 % starts the stage score at -500.
    const int32_t scoreGoing = value(-S[3] * (K[3] / 100.0) * (C[5] / 100.0), lo32, hi32);
    const int32_t cellPass = value(S[4] * (K[4] / 100.0), lo32, hi32);
    const int32_t cellOnto = value(-S[5] * (K[5] / 100.0), lo32, hi32);
    const int32_t takeOff = value(S[6] * (K[6] / 100.0), lo16, hi16);
    const int32_t bomb = value(S[7] * (K[7] / 100.0), lo16, hi16);
    const int32_t rock = value(S[8] * (K[8] / 100.0), lo16, hi16);
    const int32_t rockLimit = value(S[9] * (K[9] / 100.0), lo16, hi16);
    const int32_t hole = value(S[10] * (K[10] / 100.0) * (C[6] / 100.0), lo16, hi16);
    const int32_t warp = value(S[11] * (K[11] / 100.0) * (C[7] / 100.0), lo16, hi16);
    // Nothing is stored until every value has passed, so a failure leaves the previous stage
    // variables in place.
    if (!ok) {
        // The error code carries the stage row: row 2 gives kCfgUnusableValue + 1002.
        const int16_t cod = static_cast<int16_t>(kCfgUnusableValue + 1000 + stageRow);
        ErrorStop(g, 21, cod);
        return false;
    }

    g.run.MoveTimer_Interval = moveInterval;
    g.run.TimeOutCount = timeOut;
    g.run.ScoreGoing = scoreGoing;
    g.run.ScoreCellPass = cellPass;
    g.run.ScoreCellOnto = cellOnto;
    g.run.TakeOffRate = static_cast<int16_t>(takeOff);
    g.run.BombRate = static_cast<int16_t>(bomb);
    g.run.RockRate = static_cast<int16_t>(rock);
    // At most 10 rocks, whatever the rows give.
    g.run.RockLimit = static_cast<int16_t>(std::min(rockLimit, 10));
    g.run.HoleRate = static_cast<int16_t>(hole);
    g.run.WarpRate = static_cast<int16_t>(warp);

    return true;
}

void ApplyStageParams(Game& g) {
    g.run.CurStage = static_cast<int16_t>(g.run.CurStage + 1);
    if (SetStageVariables(g)) StartStage(g);
}

}  // namespace ralvo
