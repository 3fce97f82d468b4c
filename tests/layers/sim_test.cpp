// The simulation tier alone: a stage runs on the committed data set and its end reaches
// the shell, which here is a stand-in.
#include <gtest/gtest.h>

#include "fake_shell.h"
#include "game/stage.h"
#include "game/timing.h"
#include "model/state.h"
#include "platform/headless/headless_platform.h"
#include "real_data.h"
#include "render/figure.h"
#include "render/layout.h"

namespace ralvo {

namespace {
// Event sink that ignores every event except the game timer, which it forwards to GameTimer_Timer
// on its game, so the headless platform can run a stage with no player input.
class TimerOnly final : public EventSink {
public:
    explicit TimerOnly(Game& g) : g_(g) {}
    void OnMenuOpen(int) override {}
    void OnMenuCommand(int) override {}
    void OnBoardMouseDown(int, double, double) override {}
    void OnNextMouseDown(int, double, double) override {}
    void OnKeyDown(int) override {}
    void OnGameTimer() override { GameTimer_Timer(g_); }
    void OnCloseRequest() override {}
    void OnSessionEnd() override {}
    void OnFocusChange(bool) override {}
    void OnSlowDisplay() override {}

private:
    // Held by reference and not owned, so the sink must not outlive the game.
    Game& g_;
};
}  // namespace

// A started stage runs with nobody playing until it ends, and that end must reach the fake shell's
// EndGame exactly once, with a recorded run end and no error stop.
TEST(SimLayer, AStageLeftAloneEndsThroughTheShell) {
    HeadlessPlatform p;
    test::FakeShell shell;
    Game g(p, shell, 3);
    TimerOnly sink(g);
    p.SetEventSink(&sink);
    LoadRealDataSet(g, 0);
    LoadFigure(g.screen.Fig);
    LayoutWindow(g);
    MenuStart_Click(g.run);
    // The cap of 200000 passes bounds the loop if the stage never ends; otherwise it stops once
    // the shell has counted an EndGame.
    for (int pass = 0; pass < 200000 && shell.endGames == 0; ++pass) {
        p.PumpEvents();
        if (g.run.MoveTimer_Enabled) RunTimedStep(g);
        // A pending next stage gets its parameters applied, and the flag is cleared so they are
        // applied only once.
        if (g.run.LoadNextGame == 1) {
            ApplyStageParams(g);
            g.run.LoadNextGame = 0;
        }
        // Between passes the loop sleeps until an event arrives or the time StepDueInMs gives runs
        // out.
        p.WaitForEvents(g.run.LoadNextGame == 1 ? 0 : StepDueInMs(g));
    }
    EXPECT_EQ(shell.endGames, 1);
    EXPECT_NE(g.run.LastRunEnd, RunEnd::None);
    EXPECT_TRUE(shell.errors.empty());
}

}  // namespace ralvo
