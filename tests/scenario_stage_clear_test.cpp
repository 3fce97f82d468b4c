// A stage played from its start to the goal: the stage is generated, the player
// lays track from the start box to the goal box with the mouse during the ready
// countdown, the vehicle runs it, and the stage score is counted into the total.
#include <gtest/gtest.h>

#include "data/config.h"
#include "data/tables.h"
#include "game_fixture.h"
#include "real_data.h"

namespace ralvo::testing {
namespace {

class StageClear : public GameTest {
public:
    // Loads the real data set and configuration (pictures stay synthetic).
    void UseRealData() {
        LoadRealDataSet(g, 1);
        g.options.OptScreen = 0;
        SetBoardSize(g.tables.ScreenSize[0][2], g.tables.ScreenSize[0][3]);
    }

    void PlayToTheGoal(const std::vector<Lay>& route) {
        const int32_t going0 = g.run.ScoreGoing;
        const int32_t time0 = g.run.TimeOutCount;
        EXPECT_EQ(g.run.GameMode, kModeReady);
        p.ClearLog();
        for (const Lay& l : route) LayByMouse(l);
        EXPECT_EQ(CountLog("sound file=\"Click.wav\""), static_cast<int>(route.size()));
        EXPECT_EQ(g.run.ScoreGoing, going0) << "laying on empty boxes costs nothing";
        for (const Lay& l : route) EXPECT_EQ(g.board.WorkGame.Box[l.x][l.y].Cell, l.cell);

        ASSERT_TRUE(RunUntilOver());
        EXPECT_EQ(g.run.LoadNextGame, 1);
        EXPECT_EQ(g.run.GameMode, kModeIdle);
        EXPECT_EQ(g.run.ClearCount, 1);
        const int32_t boxes = static_cast<int32_t>(route.size()) + 1;  // the track and the goal box
        EXPECT_EQ(g.run.ScoreTotal, going0 + boxes * g.run.ScoreCellPass);
        EXPECT_EQ(g.run.ScoreGoing, 0);
        EXPECT_LT(g.run.TimeOutCount, time0);
        EXPECT_EQ(MessagePixel(), MessageColour(0));
    }
};

TEST_F(StageClear, SyntheticCells) {
    g.run.HoleRate = 0;
    g.run.WarpRate = 0;
    g.run.ScoreGoing = -30;
    const auto route = StartPlayableStage(1, [&] {
        g.run.ScoreGoing = -30;
        g.run.CurStage = 0;
        StartStage(g);
    });
    ASSERT_FALSE(route.empty());
    PlayToTheGoal(route);
}

TEST_F(StageClear, RealDataSet) {
    UseRealData();
    const auto route = StartPlayableStage(1, [&] {
        MenuStart_Click(g.run);
        g.run.LoadNextGame = 0;
        ApplyStageParams(g);
    });
    EXPECT_EQ(g.run.CurStage, 0);
    ASSERT_FALSE(route.empty());
    PlayToTheGoal(route);
}

}  // namespace
}  // namespace ralvo::testing
