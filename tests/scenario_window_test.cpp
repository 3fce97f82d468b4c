// The window's keys and places as a player meets them: F1 and F11, full screen and Esc
// through scripts, and the window's position kept in the settings file across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/profile.h"
#include "shell/lifecycle.h"
#include "shell/paths.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

// The log in blocks, one for each script step: the step and the lines of full screen, help
// and the program's end that it brought.
std::vector<std::pair<std::string, std::vector<std::string>>> StepBlocks(const std::string& log) {
    std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // A step line starts with "> @"; the step is the text after the first space found from
        // position 3 on, so a line such as "> @7 key 27" gives "key 27". With no such space, find
        // gives npos and npos + 1 wraps to 0, so the whole line is kept.
        if (line.rfind("> @", 0) == 0) {
            blocks.emplace_back(line.substr(line.find(' ', 3) + 1), std::vector<std::string>{});
            continue;
        }
        // Each prefix ends in a space, so only lines that begin with that exact word count. Lines
        // that come before the first step line are dropped, because there is no block yet to hold
        // them.
        for (const char* kind : {"fullscreen ", "help ", "end "})
            if (!blocks.empty() && line.rfind(kind, 0) == 0) blocks.back().second.push_back(line);
    }
    return blocks;
}

// The keys are virtual-key codes: 112 is F1, 122 is F11 and 27 is Esc. Esc while full screen is on
// only turns full screen off. Esc in a plain window is expected to show help and then end the
// program.
TEST(WindowKeys, F1HelpF11FullScreenAndEscLeavesFullScreenFirst) {
    test::TempDir dir;
    test::CopyDataSet(dir);
    // Each script line is one step. The wait step lets the started game run before Esc is pressed
    // in full screen.
    const test::RunResult run = test::RunHeadless(dir,
                                                  "key 112\n"
                                                  "key 122\n"
                                                  "key 27\n"
                                                  "menu MenuFullScreen\n"
                                                  "menu MenuStart\n"
                                                  "wait 4000\n"
                                                  "key 27\n"  // the game goes on in the window
                                                  "open MenuGame\n"
                                                  "key 122\n"
                                                  "key 122\n"
                                                  "key 27\n");
    // A failed run stops the test here with the whole log, before any block is compared.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    using Lines = std::vector<std::string>;
    // There are ten blocks for eleven script lines, because the wait step never writes a "> @"
    // line. Its time falls into the block of the step before it. Only the last Esc, with full
    // screen already off, brings the help line with command=2 and then the end with code 0.
    const std::vector<std::pair<std::string, Lines>> expected = {
        {"key 112", {"help command=11 data=0 file=\"Ralvo.HLP\" ok=1"}},
        {"key 122", {"fullscreen on"}},
        {"key 27", {"fullscreen off"}},
        {"menu MenuFullScreen", {"fullscreen on"}},
        {"menu MenuStart", {}},  // a wait step has no line of its own
        {"key 27", {"fullscreen off"}},
        {"open MenuGame", {}},
        {"key 122", {"fullscreen on"}},
        {"key 122", {"fullscreen off"}},
        {"key 27", {"help command=2 data=0 file=\"Ralvo.HLP\" ok=1", "end code=0"}},
    };
    const auto blocks = StepBlocks(run.log);
    // The count is checked first so that the loop below never reads past the end of blocks.
    ASSERT_EQ(blocks.size(), expected.size()) << run.log;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(blocks[i].first, expected[i].first);
        EXPECT_EQ(blocks[i].second, expected[i].second) << expected[i].first;
    }
    // Leaving full screen with Esc during the game left the game running.
    EXPECT_NE(run.log.find("menuitem MenuStop caption=\"ストップ(&S)\" visible=1 enabled=1"), std::string::npos);
}

// MenuResize is opened once before F11 and once after it. The item is expected unchecked the first
// time and checked the second time.
TEST(WindowKeys, TheSizeMenuTicksFullScreenWhileItIsOn) {
    test::TempDir dir;
    test::CopyDataSet(dir);
    const test::RunResult run = test::RunHeadless(dir, "open MenuResize\nkey 122\nopen MenuResize\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string item = "menuitem MenuFullScreen caption=\"全画面\" visible=1 enabled=1 checked=";
    // find returns the first match of each caption, so off < on means the unchecked state was
    // logged before the checked one.
    const size_t off = run.log.find(item + "0"), on = run.log.find(item + "1");
    ASSERT_NE(off, std::string::npos) << run.log;
    ASSERT_NE(on, std::string::npos) << run.log;
    EXPECT_LT(off, on);
}

// Runs the game in dir from start-up through `play` to its end with exitCode; the log.
std::vector<std::string> Play(const test::TempDir& dir, const std::function<void(HeadlessPlatform&)>& play,
                              int exitCode = 0) {
    // The headless platform records every action as a log line, and the game is built on top of
    // it.
    HeadlessPlatform p;
    ShellGame g(p);
    // The game's files are pointed at dir before StartUp, so the settings file read and written is
    // dir's Ralvo.INI.
    ChooseFolders(g.files, dir.str());
    // ProgramEnded may come from StartUp, from play or from EndProgram. It is caught here so that
    // the log gathered up to that point is still returned.
    try {
        StartUp(g);
        play(p);
        // exitCode is passed straight on; the fatal-error test below uses 1.
        EndProgram(g, exitCode);
    } catch (const ProgramEnded&) {
    }
    return p.Log();
}

bool Has(const std::vector<std::string>& log, const std::string& line) {
    // Compares whole lines only; a line that merely contains the text does not count.
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Each test gets a fresh temporary folder holding the data set. So every test starts without a
// Ralvo.INI unless it writes one.
class WindowPosition : public ::testing::Test {
protected:
    void SetUp() override { test::CopyDataSet(dir); }
    test::TempDir dir;
};

// The three runs share one folder, so the file written by the second run is what the third run
// reads at start-up.
TEST_F(WindowPosition, WrittenOnlyAfterTheWindowWasMovedAndUsedAtTheNextStart) {
    Play(dir, [](HeadlessPlatform&) {});
    EXPECT_FALSE(std::filesystem::exists(dir.file("Ralvo.INI"))) << "a game that changes nothing writes nothing";

    // A negative x is kept as it is, so a position partly off the screen is stored.
    Play(dir, [](HeadlessPlatform& p) { p.MoveWindowByHand({-5, 40}); });
    const ProfileFile ini(dir.file("Ralvo.INI"));
    EXPECT_EQ(ini.GetInt("Setup", "WindowX", 0), -5);
    EXPECT_EQ(ini.GetInt("Setup", "WindowY", 0), 40);
    // Language is read with the default "none". Getting "none" back shows that no Language key was
    // written beside the position.
    EXPECT_EQ(ini.GetString("Setup", "Language", "none"), "none") << "only what changed is added";

    const std::vector<std::string> next = Play(dir, [](HeadlessPlatform&) {});
    const auto placed = std::find(next.begin(), next.end(), "window placed x=-5 y=40");
    ASSERT_NE(placed, next.end());
    // The placement must be logged before the window is shown.
    EXPECT_LT(placed, std::find(next.begin(), next.end(), "window shown"));
}

TEST_F(WindowPosition, NotUsedWithoutBothKeys) {
    // The three settings files hold only X, only Y, and an empty X beside a Y. In each case no
    // "window placed" line may appear.
    for (const char* keys : {"WindowX=10\r\n", "WindowY=10\r\n", "WindowX=\r\nWindowY=10\r\n"}) {
        // Write replaces the file on each pass, so one case never leaks into the next.
        dir.Write("Ralvo.INI", std::string("[Setup]\r\n") + keys);
        const std::vector<std::string> log = Play(dir, [](HeadlessPlatform&) {});
        for (const std::string& line : log) EXPECT_EQ(line.rfind("window placed", 0), std::string::npos) << keys;
    }
}

TEST_F(WindowPosition, NotWrittenAfterAFatalErrorNorHeldUpByAFailedWrite) {
    // Ending with code 1 after a move must write no settings file.
    Play(dir, [](HeadlessPlatform& p) { p.MoveWindowByHand({30, 40}); }, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Ralvo.INI")));

    // A folder where the settings file belongs cannot be replaced: the game still ends,
    // normally and without a box.
    std::filesystem::create_directory(dir.file("Ralvo.INI"));
    // The write fails because a folder stands at the file's path. The program must still end with
    // code 0 and show no message box.
    const std::vector<std::string> log = Play(dir, [](HeadlessPlatform& p) { p.MoveWindowByHand({30, 40}); });
    EXPECT_TRUE(Has(log, "end code=0"));
    for (const std::string& line : log) EXPECT_EQ(line.rfind("msgbox", 0), std::string::npos) << line;
}

TEST_F(WindowPosition, KeepsTheOtherSettingsAsTheFileHoldsThem) {
    // The keys Skill and Language come before the old position. They must still read back
    // unchanged after only the position is rewritten.
    dir.Write("Ralvo.INI", "[Setup]\r\nSkill=2\r\nLanguage=en\r\nWindowX=1\r\nWindowY=2\r\n");
    Play(dir, [](HeadlessPlatform& p) { p.MoveWindowByHand({300, 200}); });
    const ProfileFile ini(dir.file("Ralvo.INI"));
    EXPECT_EQ(ini.GetInt("Setup", "Skill", 0), 2);
    EXPECT_EQ(ini.GetString("Setup", "Language", ""), "en");
    EXPECT_EQ(ini.GetInt("Setup", "WindowX", 0), 300);
    EXPECT_EQ(ini.GetInt("Setup", "WindowY", 0), 200);
}

}  // namespace
}  // namespace ralvo
