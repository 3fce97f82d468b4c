// The score table and the version dialog in a running program: the game stands
// still while a menu dialog is open, a finished game enters the table, and the
// table is there again when the program starts anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/config.h"
#include "extras/scores.h"
#include "game_fixture.h"
#include "platform/menus.h"
#include "shell/commands.h"
#include "shell/lifecycle.h"
#include "test_support.h"

namespace ralvo::testing {
namespace {

using ScoreScenario = GameTest;

// The script's last wait keeps it from ending the program while the test goes on.
void Script(TestPlatform& p, const std::string& text) {
    ScriptParseResult r = ParseScript(text + "wait 100000000\n");
    ASSERT_TRUE(r.ok()) << r.error;
    p.LoadScript(r.steps);
}

// What must not move while the game stands still.
struct Frozen {
    int16_t mode, boxX, boxY, runDot, vehiX, vehiY;
    int32_t ready, timeLeft;
    explicit Frozen(const Game& g)
        : mode(g.run.GameMode), boxX(g.run.CurBoxX), boxY(g.run.CurBoxY), runDot(g.run.CurRunDot), vehiX(g.run.VehiX), vehiY(g.run.VehiY),
          ready(g.run.ReadyCount), timeLeft(g.run.TimeOutCount) {}
    bool operator==(const Frozen&) const = default;
};

TEST_F(ScoreScenario, AMenuDialogFreezesTheGameAndItGoesOnWhereItStopped) {
    const struct {
        const char* name;
        int command;
        bool running;
    } cases[] = {
        {"scores in the countdown", MenuScore, false},
        {"scores while running", MenuScore, true},
        {"version in the countdown", MenuAbout, false},
        {"version while running", MenuAbout, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoard();
        Put(6, 2, kCStart);
        for (int x = 0; x < 6; ++x) Put(x, 2, kCStraight);
        g.run.TimeOutCount = 60;
        BeginRun();
        if (c.running) {
            ASSERT_TRUE(RunUntil([&] { return g.run.GameMode == kModeRunning && g.run.CurBoxX == 4; }));
        } else {
            p.Sleep(1000);
            Pass();  // one tick of the countdown
            ASSERT_EQ(g.run.ReadyCount, 2);
        }
        const Frozen before(g);
        const int64_t opened = p.Now();
        Script(p, "wait 4500\ndialog ok\n");
        RunMenuCommand(g, c.command);
        EXPECT_EQ(p.Now() - opened, 4500);
        EXPECT_TRUE(Frozen(g) == before) << "nothing moved, no second was counted";
        EXPECT_EQ(g.run.GameMode, before.mode);

        if (c.running) {
            Pass();  // the step that was due goes on from the same dot
            EXPECT_EQ(g.run.CurRunDot, before.runDot + 4);
            EXPECT_EQ(g.run.TimeOutCount, before.timeLeft);
        } else {
            const int64_t closed = p.Now();
            ASSERT_TRUE(RunUntil([&] { return g.run.GameMode == kModeRunning; }));
            // The two seconds left of the countdown, from the next tick on.
            EXPECT_GT(p.Now() - closed, 1000);
            EXPECT_LE(p.Now() - closed, 2000);
            EXPECT_EQ(g.run.TimeOutCount, before.timeLeft - 2);
        }
    }
}

TEST_F(ScoreScenario, TheVersionDialogShowsTheVersionAndItsHelpTopic) {
    const struct {
        const char* name;
        bool helpFile;
        const char* script;
        std::vector<std::string> expected;
    } cases[] = {
        {"help, then OK", true, "dialog help\ndialog ok\n",
         {"dialog name=\"About\"", "about text=\"ラルボ V2.0\"", "about licence=\"MIT ライセンスで配布しています\"",
          "about help",
          "help command=1 data=100 file=\"Ralvo.HLP\" ok=1", "dialog closed name=\"About\" how=ok",
          "help command=2 data=0 file=\"Ralvo.HLP\" ok=1"}},
        {"no help file", false, "dialog help\ndialog close\n",
         {"dialog name=\"About\"", "about text=\"ラルボ V2.0\"", "about licence=\"MIT ライセンスで配布しています\"",
          "about help",
          "help command=1 data=100 file=\"Ralvo.HLP\" ok=0",
          "msgbox style=48 title=\"Ralvo\" text=\"ヘルプファイルが開けません\"",
          "dialog closed name=\"About\" how=frame", "help command=2 data=0 file=\"Ralvo.HLP\" ok=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(g.files.HelpFileName);
        if (c.helpFile) std::ofstream(g.files.HelpFileName) << "<html></html>";
        p.ClearLog();
        Script(p, c.script);
        RunMenuCommand(g, MenuAbout);
        std::vector<std::string> seen;
        for (const std::string& line : p.Log())
            if (line.rfind("> ", 0) != 0) seen.push_back(line);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ScoreScenario, AClearedStageEntersTheTableAndTheTableSurvivesARestart) {
    test::TempDir folder;
    test::CopyDataSet(folder);
    g.files.AppDir = folder.str();
    g.files.SeedOverride = 1;
    StartUp(g);
    ASSERT_EQ(g.files.ScoFileName, folder.file("Ralvo.SCO"));

    // Stage 0 cleared with a stage score of at least 1, so the total beats the empty table.
    const auto route = StartPlayableStage(
        1,
        [&] {
            MenuStart_Click(g.run);
            g.run.LoadNextGame = 0;
            ApplyStageParams(g);
        },
        1);
    for (const Lay& l : route) LayByMouse(l);
    ASSERT_TRUE(RunUntilOver());
    ASSERT_EQ(g.run.ClearCount, 1);
    ASSERT_GT(g.run.ScoreTotal, 0);

    // Stage 1 gets no track: the vehicle crashes, and the player types a name.
    Script(p, "name たろう\n");
    ApplyStageParams(g);
    g.run.LoadNextGame = 0;
    ASSERT_TRUE(RunUntilOver());
    EXPECT_EQ(g.run.GameMode, kModeIdle);
    EXPECT_EQ(CountLog("dialog closed name=\"Score\" how=ok"), 1) << test::LogText(p);
    EXPECT_EQ(g.scores.HiGamer[1], "たろう");

    const std::string row = "score row order=\"1\" score=\"" + FormatScore(g.run.ScoreTotal, ",") +
                            "\" clear=\"1\" gamer=\"たろう\"";
    const test::RunResult again = test::RunHeadless(folder, "menu MenuScore\ndialog ok\n");
    EXPECT_EQ(again.exitCode, 0) << again.log;
    EXPECT_NE(again.log.find(row), std::string::npos) << again.log;
    EXPECT_NE(again.log.find("score rank=11 namebox=0"), std::string::npos) << again.log;
}

TEST(ScoreEndToEnd, AGameThatClearsNothingNeverOpensTheDialog) {
    test::TempDir dir;
    test::CopyDataSet(dir);
    const test::RunResult r = test::RunHeadless(dir, "menu MenuStart\nwait 30000\nname Nobody\n");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("sound file=\"Crash.wav\""), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("dialog name="), std::string::npos) << r.log;
    EXPECT_FALSE(std::filesystem::exists(dir.file("Ralvo.SCO")));
}

}  // namespace
}  // namespace ralvo::testing
