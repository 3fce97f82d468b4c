// The figures the help quotes, worked out by the game's own stage set-up, so that a retuned
// Ralvo.CFG changes the help with it.
#include <algorithm>

#include "art.h"
#include "data/config.h"
#include "game/stage.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"

namespace ralvo::art {
namespace {

// SetStageVariables reports a configuration it cannot use through the shell; here that
// ends the generator.
class ThrowingHooks final : public ShellHooks {
public:
    void ErrorStop(Game&, int16_t err, int16_t cod) const override {
        throw ArtError("the configuration stops the game with error " + std::to_string(err) + " (" +
                       std::to_string(cod) + ")");
    }
    void EndGame(Game&) const override {}
    [[noreturn]] void EndProgram(Game&, int exitCode) const override {
        throw ArtError("the game ended with code " + std::to_string(exitCode));
    }
    [[noreturn]] void Quit(Game&) const override { throw ArtError("the game quit"); }
};

}  // namespace

HelpFigures WorkOutHelpFigures(const std::string& cfgPath) {
    HeadlessPlatform plat;
    const ThrowingHooks hooks;
    Game g(plat, hooks);
    g.files.CfgFileName = cfgPath;
    if (const int16_t e = LoadConfig(g.tables, g.files)) throw ArtError("cannot use " + cfgPath + " (" + std::to_string(e) + ")");

    // The stage from which the last stage row holds for good.
    int top = 0;
    for (int r = 0; r < g.tables.StageParamLine; ++r) top = std::max<int>(top, g.tables.StageParam[r][0]);
    struct Stage {
        int32_t start, pass, onto;
    };
    auto stage = [&](int number, int skill) {
        g.run.CurStage = static_cast<int16_t>(number);
        g.options.OptSkill = skill;
        g.options.OptScreen = 0;  // the first item of the Size menu, the smallest board
        if (!SetStageVariables(g)) throw ArtError("no stage values for stage " + std::to_string(number));
        return Stage{g.run.ScoreGoing, g.run.ScoreCellPass, -g.run.ScoreCellOnto};
    };

    HelpFigures f;
    f["top-stage"] = top;
    f["board-cols"] = g.tables.ScreenSize[0][2];
    f["board-rows"] = g.tables.ScreenSize[0][3];
    const char* const skills[] = {"beginner", "intermediate", "expert"};
    for (int skill = 0; skill < 3; ++skill) {
        const Stage first = stage(0, skill), last = stage(top, skill);
        f[std::string("pass-") + skills[skill]] = first.pass;
        f[std::string("onto-") + skills[skill]] = first.onto;
        f[std::string("top-pass-") + skills[skill]] = last.pass;
        f[std::string("top-onto-") + skills[skill]] = last.onto;
    }

    // The worked example: a beginner's first stage on the smallest board. The goal box counts
    // as a box entered, and the goal is reached safely once the score is back at zero.
    const Stage first = stage(0, 0);
    if (first.pass <= 0) throw ArtError("a box entered at stage 0 earns nothing");
    const int32_t boxes = std::max<int32_t>(1, (-first.start + first.pass - 1) / first.pass);
    f["start"] = first.start;
    f["start-boxes"] = boxes;
    f["start-goal"] = first.start + boxes * first.pass;
    f["start-short"] = first.start + (boxes - 1) * first.pass;
    return f;
}

}  // namespace ralvo::art
