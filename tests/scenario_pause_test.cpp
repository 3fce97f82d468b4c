// The player's pause: it holds both clocks and covers the board, so a game paused for a
// while ends exactly as the same game played straight through.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace ralvo {
namespace {

using test::CopyDataSet;
using test::RunHeadless;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two stages cleared on seed 7, with `insert` after its line `after`; dumped while the
// vehicle runs a few seconds later, and at the end.
std::string GameWith(size_t after, const std::string& insert) {
    const std::vector<std::string> lines =
        Lines(test::ReadFile(std::string(RALVO_SOURCE_DIR) + "/tests/scripts/two_stages_seed7.txt"));
    std::string script;
    for (size_t i = 0; i < lines.size(); ++i) {
        script += lines[i] + "\n";
        if (i + 1 == after) script += insert;
        if (i + 1 == std::max<size_t>(after, 20) + 12) script += "dump running\n";
    }
    return script + "dump end\n";
}

// The dump without what only tells the time: its date and the step clock's reading.
std::string DumpWithoutTime(const test::TempDir& dir) {
    std::string out;
    for (const std::string& line : Lines(dir.Read("Dump.Log")))
        if (line.find(" dump at ") == std::string::npos && line.rfind("PrevTick = ", 0) != 0) out += line + "\n";
    return out;
}

// The step clock's readings in the dumps.
std::vector<long> StepClock(const test::TempDir& dir) {
    std::vector<long> out;
    for (const std::string& line : Lines(dir.Read("Dump.Log")))
        if (line.rfind("PrevTick = ", 0) == 0) out.push_back(std::stol(line.substr(11)));
    return out;
}

TEST(Pause, APausedGameEndsAsTheSameGameStraightThrough) {
    // Line 7 starts the game (its caption blocks for 600 ms), line 10 is in the countdown,
    // line 30 with the vehicle running.
    const struct {
        const char* name;
        size_t after;
        const char* paused;    // the pause, and whatever goes with it
        const char* straight;  // the same without the pause
        long pauseMs;
        bool debug;
    } cases[] = {
        {"countdown, P key", 10, "key 80\nwait 5000\nkey 80\n", "", 5000, false},
        {"running, Pause key", 30, "key 19\nwait 5000\nkey 19\n", "", 5000, false},
        {"menu", 30, "open MenuGame\nmenu MenuPause\nwait 3000\nopen MenuGame\nmenu MenuPause\n",
         "open MenuGame\nopen MenuGame\n", 3000, false},
        {"focus lost, the click that resumes lays nothing", 30,
         "focus out\nwait 4000\nfocus in\nwait 100\nmouse board 1 60 50\n", "", 4100, false},
        {"a plane and rocks on the board", 30,
         "open MenuDebug\nmenu MenuDebugFlight\nmenu MenuDebugRock\nwait 1300\nkey 80\nwait 2500\nkey 80\n",
         "open MenuDebug\nmenu MenuDebugFlight\nmenu MenuDebugRock\nwait 1300\n", 2500, true},
        {"asked during the stage caption: taken after it", 7, "wait 300\nkey 80\nwait 2000\nkey 80\n", "wait 300\n",
         2000, false},
        {"the help opened", 30, "open MenuHelp\nmenu MenuHowto\nwait 2000\nkey 80\n", "open MenuHelp\n", 2000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dumps[2], logs[2];
        std::vector<long> clocks[2];
        for (int paused = 0; paused < 2; ++paused) {
            test::TempDir dir;
            CopyDataSet(dir);
            if (c.debug) dir.Write("Ralvo.DBG", "[Debug]\r\nDebug=1\r\n");
            const test::RunResult r = RunHeadless(dir, GameWith(c.after, paused ? c.paused : c.straight));
            ASSERT_EQ(r.exitCode, 0) << r.log;
            dumps[paused] = DumpWithoutTime(dir);
            clocks[paused] = StepClock(dir);
            logs[paused] = r.log;
        }
        EXPECT_NE(logs[1].find("cover show text=\"PAUSE\""), std::string::npos) << "it did pause";
        EXPECT_NE(logs[1].find("cover hide"), std::string::npos) << "and went on";
        EXPECT_EQ(logs[0].find("cover show"), std::string::npos);
        // Played to the end of the script (the rock may end the game with the hazards on).
        if (!c.debug) {
            EXPECT_NE(dumps[0].find("ClearCount =  2"), std::string::npos) << dumps[0].substr(0, 800);
        }
        EXPECT_EQ(dumps[1], dumps[0]);
        // The step clock stood still for exactly the pause.
        ASSERT_EQ(clocks[0].size(), 2u);
        ASSERT_EQ(clocks[1].size(), 2u);
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(clocks[1][i] - clocks[0][i], c.pauseMs) << "dump " << i;
    }
}

TEST(Pause, WhilePausedOnlyGoingOnEscAndTheMenusAct) {
    test::TempDir dir;
    CopyDataSet(dir);
    // Paused in the countdown: a click, Enter, Space and an arrow do nothing; the menu shows
    // the pause; P goes on.
    const test::RunResult r = RunHeadless(dir,
                                          "menu MenuStart\nwait 1000\nkey 80\nkey 13\nkey 32\nkey 37\n"
                                          "open MenuGame\nmouse next 1 10 10\nopen MenuGame\nkey 80\nkey 80\n"
                                          "menu MenuStop\nopen MenuGame\n");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string log = r.log;
    const size_t paused = log.find("cover show");
    const size_t resumed = log.find("cover hide", paused);
    ASSERT_NE(paused, std::string::npos);
    ASSERT_NE(resumed, std::string::npos);
    const std::string during = log.substr(paused, resumed - paused);
    EXPECT_EQ(during.find("sound"), std::string::npos) << during;
    EXPECT_EQ(during.find("refresh"), std::string::npos) << "nothing drawn on the board: " << during;
    EXPECT_NE(during.find("menuitem MenuPause caption=\"一時停止(&P)\" visible=1 enabled=1 checked=1"), std::string::npos)
        << during;
    // The click on the side panel went on; P paused again, and Stop ended that pause first.
    const size_t again = log.find("cover show", resumed);
    ASSERT_NE(again, std::string::npos);
    const size_t stop = log.find("menu MenuStop", again);
    EXPECT_LT(log.find("cover hide", again), log.find("GameOver", stop) == std::string::npos
                                                     ? log.size()
                                                     : log.find("GameOver", stop));
    EXPECT_NE(log.find("menuitem MenuPause caption=\"一時停止(&P)\" visible=1 enabled=0 checked=0", stop),
              std::string::npos)
        << "nothing to pause once the game has ended";
}

}  // namespace
}  // namespace ralvo
