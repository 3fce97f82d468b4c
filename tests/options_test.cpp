/*
 * Tests how LoadOptions reads the configuration, the settings file and the debug switch file from
 * a scratch folder, corrects out-of-range values in memory, shows or hides the debug menu items
 * and applies the skill to the cell weights. It also tests how SaveOptions and the menu clicks
 * rewrite the settings file. The fixture writes the standard configuration plus two screen rows,
 * five in all. A save replaces keys already present in place, appends missing ones, keeps the
 * read-only keys, and takes every option except the one changed from the file as it reads at that
 * moment; the debug file is never created.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "render_support.h"
#include "shell/options.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

using testing::ConfigFile;
using testing::ScratchDir;

class OptionsTest : public ::testing::Test {
protected:
    // UseFolder points all the game's file names at the scratch folder.
    OptionsTest() {
        test::UseFolder(g.files, dir.Path());
        ConfigFile cfg = ConfigFile::Standard();
        // Five screen sizes, indices 0..4.
        cfg.Set("Screen03", {1600, 1200, 16, 12, 100, 100, 100, 100});
        cfg.Set("Screen04", {1920, 1200, 18, 13, 100, 100, 100, 100});
        dir.Write("Ralvo.CFG", cfg.Text());
    }
    ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g{p};
};

// With no files the defaults are sound -1, skill 0, right click 1, screen 0 and use key -1. Skill
// 7 or -1 and screen 5 (past index 4) or -1 fall back to 0. RhtClick=3 becomes 0 unless the debug
// file sets Debug nonzero, and with debug on even 9 is kept. A debug file without the key leaves
// debug at 0.
TEST_F(OptionsTest, ValuesAndCorrections) {
    const struct {
        const char* name;
        const char* ini;  // nullptr: no settings file
        const char* dbg;  // nullptr: no debug switch file
        int32_t sound, skill, rhtClick, skipSound, skipPc, screen, useKey, debug;
    } cases[] = {
        {"no files", nullptr, nullptr, -1, 0, 1, 0, 0, 0, -1, 0},
        {"all set", "[Setup]\r\nSound=0\r\nSkill=2\r\nRhtClick=0\r\nSkipSoundError=1\r\nSkipPCValidate=-1\r\n"
                    "Screen=4\r\nUseKey=0\r\n", nullptr, 0, 2, 0, 1, -1, 4, 0, 0},
        {"skill 7", "[Setup]\r\nSkill=7\r\n", nullptr, -1, 0, 1, 0, 0, 0, -1, 0},
        {"skill -1", "[Setup]\r\nSkill=-1\r\n", nullptr, -1, 0, 1, 0, 0, 0, -1, 0},
        {"screen 5 of 5", "[Setup]\r\nScreen=5\r\n", nullptr, -1, 0, 1, 0, 0, 0, -1, 0},
        {"screen -1", "[Setup]\r\nScreen=-1\r\n", nullptr, -1, 0, 1, 0, 0, 0, -1, 0},
        {"flight without debug", "[Setup]\r\nRhtClick=3\r\n", nullptr, -1, 0, 0, 0, 0, 0, -1, 0},
        {"flight with debug", "[Setup]\r\nRhtClick=3\r\n", "[Debug]\r\nDebug=1\r\n", -1, 0, 3, 0, 0, 0, -1, 1},
        {"debug off in file", "[Setup]\r\nRhtClick=3\r\n", "[Debug]\r\nDebug=0\r\n", -1, 0, 0, 0, 0, 0, -1, 0},
        {"odd right click with debug", "[Setup]\r\nRhtClick=9\r\n", "[Debug]\r\nDebug=-1\r\n", -1, 0, 9, 0, 0, 0, -1, -1},
        {"debug file without key", nullptr, "[Debug]\r\n", -1, 0, 1, 0, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        // A fresh folder, platform and game for each case keep files and menu state from passing
        // between cases; only the configuration text is copied in.
        ScratchDir d;
        d.Write("Ralvo.CFG", dir.Read("Ralvo.CFG"));
        if (c.ini) d.Write("Ralvo.INI", c.ini);
        if (c.dbg) d.Write("Ralvo.DBG", c.dbg);
        HeadlessPlatform hp;
        ShellGame gg(hp);
        test::UseFolder(gg.files, d.Path());
        LoadOptions(gg);
        EXPECT_EQ(gg.options.OptSound, c.sound) << c.name;
        EXPECT_EQ(gg.options.OptSkill, c.skill) << c.name;
        EXPECT_EQ(gg.options.OptRhtClick, c.rhtClick) << c.name;
        EXPECT_EQ(gg.options.OptSkipSoundError, c.skipSound) << c.name;
        EXPECT_EQ(gg.options.OptSkipPCValidate, c.skipPc) << c.name;
        EXPECT_EQ(gg.options.OptScreen, c.screen) << c.name;
        EXPECT_EQ(gg.options.OptUseKey, c.useKey) << c.name;
        EXPECT_EQ(gg.options.OptDebug, c.debug) << c.name;
        // Corrections stay in memory; the files keep their text.
        EXPECT_EQ(d.Exists("Ralvo.INI"), c.ini != nullptr) << c.name;
        if (c.ini) {
            EXPECT_EQ(d.Read("Ralvo.INI"), c.ini) << c.name;
        }

        // The debug item and the four flight right-click items are shown exactly when OptDebug is
        // nonzero, both in the options and on the platform menu.
        const bool debug = c.debug != 0;
        EXPECT_EQ(gg.options.Menu[MenuDebug].visible, debug) << c.name;
        EXPECT_EQ(gg.options.Menu[MenuDebug].enabled, debug) << c.name;
        for (int id = MenuRhtClickFlight0; id <= MenuRhtClickFlight3; ++id) {
            EXPECT_EQ(gg.options.Menu[id].visible, debug) << c.name << " item " << id;
            ASSERT_NE(hp.MenuState(id), nullptr) << c.name;
            EXPECT_EQ(hp.MenuState(id)->visible, debug) << c.name;
        }
        ASSERT_NE(hp.MenuState(MenuDebug), nullptr);
        EXPECT_EQ(hp.MenuState(MenuDebug)->visible, debug) << c.name;
    }
}

TEST_F(OptionsTest, LoadingAppliesTheSkillToTheCellWeights) {
    dir.Write("Ralvo.INI", "[Setup]\r\nSkill=2\r\n");
    LoadOptions(g);
    // Standard cells: base 10 + i, per level (i Mod 3) - 1.
    EXPECT_EQ(g.tables.CellDice[1][9], 11 + 2 * 0);
    EXPECT_EQ(g.tables.CellDice[3][9], 13 + 2 * -1);
    EXPECT_EQ(g.tables.CellDice[5][9], 15 + 2 * 1);
    EXPECT_GT(g.tables.CellDiceTotal, 0);
}

// An empty Config section fails with 901 before the settings file is read, so the skill stays at 0
// instead of 2 and the error reaches the log.
TEST_F(OptionsTest, ABadConfigurationStopsBeforeTheSettings) {
    dir.Write("Ralvo.CFG", "[Config]\r\n");
    dir.Write("Ralvo.INI", "[Setup]\r\nSkill=2\r\n");
    EXPECT_THROW(LoadOptions(g), ProgramEnded);
    EXPECT_TRUE(p.LogHas("構成ファイルエラー 901"));
    EXPECT_EQ(g.options.OptSkill, 0);
}

// A save with no settings file creates one holding Sound, Skill, RhtClick, Screen and UseKey in
// that order, without the two Skip keys.
TEST_F(OptionsTest, NewSettingsFileHoldsItsKeysInOrder) {
    LoadOptions(g);
    MenuSkill_Click(g, 0);
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nSound=-1\r\nSkill=0\r\nRhtClick=1\r\nScreen=0\r\nUseKey=-1\r\n");
    EXPECT_FALSE(dir.Exists("Ralvo.DBG"));  // never created by the program
}

// The keys already present keep their order, with Skill=7 written back as its corrected 0. Sound,
// RhtClick and Screen are appended in the order they are first saved, and UseKey stays in place.
TEST_F(OptionsTest, SavingReplacesValuesInPlaceAndKeepsTheReadOnlyKeys) {
    dir.Write("Ralvo.INI", "[Setup]\r\nUseKey=0\r\nSkipSoundError=1\r\nSkill=7\r\nSkipPCValidate=1\r\n");
    LoadOptions(g);
    g.options.OptSound = 0;
    SaveOptions(g, kSetupSound);
    MenuRhtClick_Click(g, 0);
    EXPECT_EQ(dir.Read("Ralvo.INI"),
              "[Setup]\r\nUseKey=0\r\nSkipSoundError=1\r\nSkill=0\r\nSkipPCValidate=1\r\n"
              "Sound=0\r\nRhtClick=0\r\nScreen=0\r\n");
}

// Only the option changed is this game's; the others are written as the file holds them
// then (corrected as at start-up), whatever this game read at its start.
TEST_F(OptionsTest, ASaveKeepsWhatTheFileHoldsForTheOtherOptions) {
    // The file is replaced after loading. The click writes skill 1 and takes the other keys from
    // the new text: RhtClick=4 is corrected to 0, Screen=3 is kept because row 3 exists, and the
    // bare LF line ends are kept.
    LoadOptions(g);
    dir.Write("Ralvo.INI", "[Setup]\nSound=-1\nSkill=2\nRhtClick=4\nScreen=3\nUseKey=0\n");
    MenuSkill_Click(g, 1);
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\nSound=-1\nSkill=1\nRhtClick=0\nScreen=3\nUseKey=0\n");
    EXPECT_EQ(g.options.OptScreen, 0) << "this game keeps its own until the player changes it";
}

// An existing debug file is written back unchanged. In the second game Debug=1 lets RhtClick=4
// stand, so the settings file keeps it first and gains the missing keys after it.
TEST_F(OptionsTest, DebugSwitchFileIsWrittenBackWhenPresent) {
    dir.Write("Ralvo.DBG", "[Debug]\r\nDebug=0\r\n");
    LoadOptions(g);
    MenuSkill_Click(g, 0);
    EXPECT_EQ(dir.Read("Ralvo.DBG"), "[Debug]\r\nDebug=0\r\n");

    dir.Write("Ralvo.DBG", "[Debug]\r\nDebug=1\r\n");
    dir.Write("Ralvo.INI", "[Setup]\r\nRhtClick=4\r\n");
    HeadlessPlatform p2;
    ShellGame g2(p2);
    test::UseFolder(g2.files, dir.Path());
    LoadOptions(g2);
    MenuSkill_Click(g2, 0);
    EXPECT_EQ(dir.Read("Ralvo.DBG"), "[Debug]\r\nDebug=1\r\n");
    EXPECT_EQ(dir.Read("Ralvo.INI"), "[Setup]\r\nRhtClick=4\r\nSound=-1\r\nSkill=0\r\nScreen=0\r\nUseKey=-1\r\n");
}

}  // namespace
}  // namespace ralvo
