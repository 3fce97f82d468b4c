// The interface in English: what the player reads in a played game, the menus, every
// dialog and the fatal messages; and how the language is chosen and remembered.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "test_support.h"

namespace ralvo {
namespace {

using test::CopyDataSet;
using test::HasJapanese;
using test::RunHeadless;

// The language menu names itself and Japanese in both languages, so anyone finds them.
bool BilingualByDesign(const std::string& line) {
    return line.rfind("menuitem MenuLanguage ", 0) == 0 || line.rfind("menuitem MenuLang(0) ", 0) == 0;
}

// The log's lines with Japanese in them, apart from the language menu's.
std::string JapaneseLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, found;
    while (std::getline(in, line))
        if (HasJapanese(line) && !BilingualByDesign(line)) found += line + "\n";
    return found;
}

// A played game of two cleared stages, stopped in the third, its name entered; then every
// menu and every dialog, with the debug menu on.
std::string Tour() {
    return test::ReadFile(std::string(RALVO_SOURCE_DIR) + "/tests/scripts/two_stages_seed7.txt") +
           "open MenuGame\nmenu MenuStop\nname Nobody\n"
           "open MenuGame\nopen MenuSetup\nopen MenuLanguage\nopen MenuResize\nopen MenuHelp\nopen MenuDebug\n"
           "menu MenuHowto\nmenu MenuAbout\ndialog help\ndialog ok\n"
           "menu MenuScore\ndialog clear\ndialog ok\n"
           "answer 2\nmenu MenuDebugThatGame\nmenu MenuStart\nwait 3000\nopen MenuDebug\nmenu MenuDebugTimeUp\n"
           "wait 12000\nopen MenuGame\nmenu MenuExit\n";
}

struct LanguageRun : ::testing::Test {
    test::TempDir dir;
    void SetUp() override {
        CopyDataSet(dir);
        dir.Write("Ralvo.DBG", "[Debug]\r\nDebug=1\r\n");
    }
};

TEST_F(LanguageRun, EnglishShowsNoJapaneseAnywhere) {
    const test::RunResult en = RunHeadless(dir, Tour(), "--seed 7 --lang en");
    ASSERT_EQ(en.exitCode, 0) << en.log;
    EXPECT_EQ(JapaneseLines(en.log), "");
    for (const char* shown : {"caption text=\"Ralvo ", "menuitem MenuStart caption=\"&Start\"",
                              "about text=\"Ralvo V2.0\"", "about licence=\"Distributed under the MIT licence\"",
                              "score ok name=\"Nobody\"", "gamer=\"Ralvo\"",
                              "inputbox title=\"Choose Game\"", "label show text=\"Stage 1\"",
                              "label show text=\"Stage 2\""})
        EXPECT_NE(en.log.find(shown), std::string::npos) << shown;
    // The same tour in Japanese is the control: the scan does find Japanese.
    const test::RunResult ja = RunHeadless(dir, Tour(), "--seed 7 --lang ja");
    EXPECT_NE(JapaneseLines(ja.log), "");
    EXPECT_NE(ja.log.find("gamer=\"ラルボ\""), std::string::npos);
    EXPECT_NE(dir.Read("Ralvo.SCO").find("Gamer01=" + Utf8ToCp932("ラルボ")), std::string::npos)
        << "the file keeps the default name as it is";
}

TEST_F(LanguageRun, FatalAndWriteFailureMessagesAreEnglish) {
    namespace fs = std::filesystem;
    using Breaker = std::function<void(const test::TempDir&)>;
    const struct {
        const char* name;
        Breaker breakIt;
        const char* expected;
    } cases[] = {
        {"no path file", [](const test::TempDir& d) { fs::remove(d.file("PATH.DAT")); }, "text=\"Path file open error\""},
        {"empty path file", [](const test::TempDir& d) { d.Write("PATH.DAT", ""); }, "text=\"Path file read error\""},
        {"no cell file", [](const test::TempDir& d) { fs::remove(d.file("CELL.DAT")); }, "text=\"Cell file open error\""},
        {"broken configuration", [](const test::TempDir& d) { d.Write("Ralvo.CFG", "[StageParam]\r\nLine=x\r\n"); },
         "text=\"Configuration file error "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir broken;
        CopyDataSet(broken);
        c.breakIt(broken);
        const test::RunResult r = RunHeadless(broken, "", "--lang en");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.log.find(c.expected), std::string::npos) << r.log;
        EXPECT_EQ(JapaneseLines(r.log), "");
    }
    std::filesystem::create_directory(dir.file("Ralvo.INI"));
    const test::RunResult r = RunHeadless(dir, "menu MenuSound\n", "--lang en");
    EXPECT_NE(r.log.find("text=\"Cannot write the file. Your changes have not been saved.\\r\\n./Ralvo.INI\""),
              std::string::npos)
        << r.log;
    EXPECT_EQ(JapaneseLines(r.log), "");
}

TEST_F(LanguageRun, TheChoiceIsSavedOnlyWhenMadeAndWinsOverTheLocaleButNotOverTheOption) {
    const std::string english = "caption text=\"Ralvo ", japanese = "caption text=\"ラルボ ";
    // A locale asking for English counts for a player at the window only.
    const std::string locale = "env LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 ";
    auto run = [&](const std::string& script, const std::string& extra = "") {
        return RunHeadless(dir, script, "--seed 7" + extra).log;
    };
    EXPECT_NE(run("menu MenuSound\n").find(japanese), std::string::npos);
    EXPECT_EQ(dir.Read("Ralvo.INI").find("Language"), std::string::npos) << "no choice made, none written";
    ASSERT_EQ(test::RunCommandInDir(dir, locale + test::RalvoPath() + " --headless --dir . --log locale.log"), 0);
    EXPECT_NE(dir.Read("locale.log").find(japanese), std::string::npos) << "headless ignores the locale";
    // So does the window driven by a script (it tells its menus on standard error).
    dir.Write("menus.txt", "open MenuGame\n");
    ASSERT_EQ(test::RunCommandInDir(dir, locale + "QT_QPA_PLATFORM=offscreen " + test::RalvoPath() +
                                             " --dir . --script menus.txt"),
              0)
        << dir.Read("err.txt");
    EXPECT_NE(dir.Read("err.txt").find("menuitem MenuStart caption=\"スタート(&G)\""), std::string::npos)
        << dir.Read("err.txt");

    // Chosen from the menu: relabelled at once, saved, and shown at the next start.
    const std::string switched = run("menu MenuLang 1\nopen MenuGame\n");
    EXPECT_NE(switched.find("> @0 menu MenuLang(1)\ncaption text=\"Ralvo "), std::string::npos) << switched;
    EXPECT_NE(switched.find("menuitem MenuStart caption=\"&Start\""), std::string::npos);
    EXPECT_NE(dir.Read("Ralvo.INI").find("Language=en\r\n"), std::string::npos) << dir.Read("Ralvo.INI");
    EXPECT_NE(run("").find(english), std::string::npos);
    // --lang is for this run alone.
    EXPECT_NE(run("menu MenuSound\n", " --lang ja").find(japanese), std::string::npos);
    EXPECT_NE(dir.Read("Ralvo.INI").find("Language=en\r\n"), std::string::npos);
    EXPECT_NE(run("").find(english), std::string::npos);
    // A value the game does not know counts as missing, and is left as it is.
    dir.Write("Ralvo.INI", "[Setup]\r\nLanguage=klingon\r\n");
    EXPECT_NE(run("menu MenuSound\n").find(japanese), std::string::npos);
    EXPECT_NE(dir.Read("Ralvo.INI").find("Language=klingon\r\n"), std::string::npos);
}

TEST_F(LanguageRun, TheKeyHintsUnderTheTitleFollowTheLanguageWhileNoGameRuns) {
    const std::string log =
        RunHeadless(dir, "menu MenuLang 1\nmenu MenuStart\nwait 1000\nmenu MenuLang 0\n", "--seed 7").log;
    std::istringstream in(log);
    std::vector<std::string> shown;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("title ")) shown.push_back(line);
    // Japanese at start-up, English at once after the switch, then gone for the game, and
    // not brought back by a switch during it.
    ASSERT_EQ(shown.size(), 3u) << log;
    EXPECT_NE(shown[0].find("hints=\"Ctrl+G でスタート"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("hints=\"Ctrl+G: start"), std::string::npos) << shown[1];
    EXPECT_EQ(shown[2], "title hide");
}

TEST(CommandLineLanguage, ABadLanguageIsRefused) {
    test::TempDir dir;
    CopyDataSet(dir);
    for (const char* bad : {"fr", "EN", "", "english"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(test::RunInDir(dir, std::string("--dir . --lang '") + bad + "'"), 2);
        EXPECT_EQ(dir.Read("err.txt"), std::string("ralvo: --lang needs ja (Japanese) or en (English), not \"") + bad + "\"\n");
    }
    EXPECT_EQ(test::RunInDir(dir, "--dir . --lang"), 2);
    EXPECT_EQ(test::RunCommandInDir(dir, test::RalvoPath() + " --help"), 0);
    EXPECT_NE(dir.Read("out.txt").find("--lang ja|en"), std::string::npos);
}

}  // namespace
}  // namespace ralvo
