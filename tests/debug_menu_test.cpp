/*
 * Tests the debug menu: which items OpenMenu enables in each game mode, how the specified-game
 * input box answer becomes a stage, the time-up command and the appending variable dump. GameTest
 * supplies the game g, the platform p, the directory dir and CountLog.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "extras/debug_commands.h"
#include "game_fixture.h"
#include "shell/commands.h"

namespace ralvo::testing {
namespace {

using DebugMenu = GameTest;

TEST_F(DebugMenu, SpecifiedGameIsOfferedOnlyWhileNoGameIsInProgress) {
    for (int16_t mode : {kModeIdle, kModeReady, kModeRunning, kModeDialog}) {
        g.run.GameMode = mode;
        OpenMenu(g, MenuDebug);
        EXPECT_TRUE(g.options.Menu[MenuDebugFlight].enabled);
        EXPECT_TRUE(g.options.Menu[MenuDebugRock].enabled);
        EXPECT_TRUE(g.options.Menu[MenuDebugTimeUp].enabled);
        EXPECT_EQ(g.options.Menu[MenuDebugThatGame].enabled, mode == kModeIdle) << mode;
    }
}

// Answers read like a config field ("5,2" is 5, " 1 0" is 10, "x" is 0); -7 gives CurStage -1 like
// 0 does, 99999 ends at 32766, and an empty answer changes nothing. Starting a game resets
// ScoreTotal and ClearCount and sets LoadNextGame.
TEST_F(DebugMenu, SpecifiedGameStartsTheStageTyped) {
    const struct {
        const char* answer;
        bool starts;
        int16_t curStage;  // one less than the stage that starts
    } cases[] = {{"3", true, 2}, {"-7", true, -1}, {"", false, 5}, {"5,2", true, 4}, {" 1 0", true, 9},
                 {"x", true, -1}, {"99999", true, 32766}};
    for (const auto& c : cases) {
        g.run.CurStage = 5;
        g.run.ScoreTotal = 70;
        g.run.ClearCount = 2;
        g.run.LoadNextGame = 0;
        p.QueueInputAnswer(c.answer);
        MenuDebugThatGame_Click(g);
        EXPECT_EQ(g.run.CurStage, c.curStage) << c.answer;
        EXPECT_EQ(g.run.LoadNextGame, c.starts ? 1 : 0) << c.answer;
        EXPECT_EQ(g.run.ScoreTotal, c.starts ? 0 : 70) << c.answer;
        EXPECT_EQ(g.run.ClearCount, c.starts ? 0 : 2) << c.answer;
    }
    EXPECT_EQ(CountLog("inputbox title=\"ゲーム指定\" prompt=\"ステージ番号、レベル番号を入力して下さい\" default=\"5\""), 7);
}

TEST_F(DebugMenu, TimeUpLeavesTenSecondsInAnyState) {
    for (int16_t mode : {kModeIdle, kModeRunning}) {
        g.run.GameMode = mode;
        g.run.TimeOutCount = 90;
        MenuDebugTimeUp_Click(g.run);
        EXPECT_EQ(g.run.TimeOutCount, 10);
    }
}

TEST_F(DebugMenu, VariableDumpAppendsADumpTitledDumpTest) {
    // Dump.Log is appended to, so a file from an earlier run would add titles to the count.
    std::filesystem::remove(dir / "Dump.Log");  // left by an earlier run
    MenuDumpAll_Click(g);
    MenuDumpAll_Click(g);
    std::ifstream in(dir / "Dump.Log", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t titles = 0;
    for (size_t at = text.find("Dump Test dump at "); at != std::string::npos; at = text.find("Dump Test dump at ", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u);
}

}  // namespace
}  // namespace ralvo::testing
