/*
 * Tests configuration parsing and stage setup. ReadFieldNumber reads one field, SplitParamLine and
 * ReadParamLine split a comma-separated line into a ParamRow and verify its trailing check value,
 * LoadConfig reads keyed groups from a file assembled by ConfigFile, and ApplySkillToDice,
 * SetStageVariables and ApplyStageParams turn the tables into dice weights and run values. Faults
 * end the program through ProgramEnded with a message box whose text carries a numeric detail,
 * which the fixtures read back from the headless platform's log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "data/config.h"
#include "game/stage.h"
#include "platform/headless/headless_platform.h"
#include "render_support.h"
#include "shell/shell_game.h"

namespace ralvo {
namespace {

using testing::ConfigFile;
using testing::ScratchDir;

// The cases show blanks and tabs skipped anywhere ("1 2\t3" is 123), reading stopping at the first
// character that cannot continue the number ("1.5.2" is 1.5, "3,4" is 3), a lone sign, a lone dot
// or a doubled sign giving 0, an unfinished exponent ignored, and overflow giving infinity while
// underflow gives 0.
TEST(ReadFieldNumber, ReadsLikeTheGamesNumberReader) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* field;
        double value;
    } cases[] = {
        {"12", 12},      {"12abc", 12},  {" - 3", -3},     {"1 2\t3", 123}, {"+7", 7},     {"1.5.2", 1.5},
        {".5", 0.5},     {"5.", 5},      {"1e2", 100},     {"2E-1", 0.2},   {"1e", 1},     {"1e+", 1},
        {"abc", 0},      {"", 0},        {"-", 0},         {"--1", 0},      {".", 0},      {"1e999", inf},
        {"-1e999", -inf}, {"1e-999", 0}, {"0.000e999", 0}, {"3,4", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFieldNumber(c.field), c.value) << '"' << c.field << '"';
}

// The check values fit the sum of the first n rounded fields Mod 255, sign kept, plus 127: 10 + 2
// = 12 -> 139; -20 + 10 = -10 -> 117; -300 Mod 255 = -45 -> 82; 300 Mod 255 = 45 -> 172.
TEST(SplitParamLine, FieldsRoundingAndCheck) {
    const struct {
        const char* text;
        int n;
        bool good;
        std::vector<int16_t> row;  // leading columns expected; the rest must be 0
    } cases[] = {
        {"10,2,139", 2, true, {10, 2, 139}},
        {"10, 2 ,1 3 9", 2, true, {10, 2, 139}},           // blanks inside a field
        {"1\t0,2,139", 2, true, {10, 2, 139}},             // tab inside a field
        {"-20,10,117", 2, true, {-20, 10, 117}},           // sum -10: Mod keeps the sign
        {"-300,0,82", 2, true, {-300, 0, 82}},             // -300 Mod 255 = -45
        {"300,0,172", 2, true, {300, 0, 172}},
        {"2.5,3.5,133", 2, true, {2, 4, 133}},             // ties to even
        {"-2.5,-3.5,121", 2, true, {-2, -4, 121}},
        {"2.6,0.4,130", 2, true, {3, 0, 130}},
        {"10,2,139,7,8", 2, true, {10, 2, 139, 7, 8}},     // extra values stay, outside the check
        {"10,2,139,", 2, true, {10, 2, 139}},              // an empty remainder ends the list
        {",10,137", 2, true, {0, 10, 137}},                // an empty field is 0
        {"10,2", 2, false, {10, 2}},                       // missing check value
        {"", 2, false, {}},
        {"10,2,140", 2, false, {10, 2, 140}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,99999", 2, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        ParamRow row;
        // Prefilling with 77 shows that SplitParamLine clears every column it does not write, even
        // when it returns false.
        row.fill(77);
        EXPECT_EQ(SplitParamLine(c.text, row, c.n), c.good) << c.text;
        for (size_t k = 0; k < row.size(); ++k)
            EXPECT_EQ(row[k], k < c.row.size() ? c.row[k] : 0) << c.text << " column " << k;
    }
}

// 32767.5 rounds half to even to 32768, one past int16, while -32768.5 rounds to -32768 and fits;
// its check is -32768 Mod 255 = -128, plus 127 = -1. The last line fails on 40000 in a column
// outside the check.
TEST(ReadParamLine, ValuesOutside16BitsAreNamed) {
    ParamRow row;
    EXPECT_EQ(ReadParamLine("32767,-32768,126", row, 2), ParamLineStatus::Good);
    EXPECT_EQ(ReadParamLine("32767.5,0,127", row, 2), ParamLineStatus::OutOfRange);
    EXPECT_EQ(ReadParamLine("-32768.5,0,-1", row, 2), ParamLineStatus::Good);  // rounds to -32768
    EXPECT_EQ(ReadParamLine("1e9,0,127", row, 2), ParamLineStatus::OutOfRange);
    EXPECT_EQ(ReadParamLine("10,2,139,0,0,0,0,0,0,0,0,0,0,0,40000", row, 2), ParamLineStatus::OutOfRange);
}

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() { g.files.CfgFileName = dir.File("Ralvo.CFG"); }
    // Loads the file; returns the message box text, or "" when loading went through.
    std::string Load(const ConfigFile& cfg) {
        dir.Write("Ralvo.CFG", cfg.Text());
        return LoadNow();
    }
    std::string LoadNow() {
        p.ClearLog();
        try {
            // As start-up reports it.
            if (const int16_t cod = LoadConfig(g.tables, g.files)) ErrorStop(g, 21, cod);
        } catch (const ProgramEnded&) {
            // Only lines starting with "msgbox" count, since rfind at position 0 is a prefix test,
            // and the first such line is returned.
            for (const auto& line : p.Log())
                if (line.rfind("msgbox", 0) == 0) return line;
            return "ended without a message";
        }
        return "";
    }
    // Builds the style 16 box text expected for a configuration error with the given detail.
    static std::string ErrorLine(int detail) {
        return "msgbox style=16 title=\"Ralvo\" text=\"構成ファイルエラー " + std::to_string(detail) + "\"";
    }

    ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g{p};
};

// The standard file has 2 stage, 3 screen, 2 speed and 12 cell lines; each row keeps its check in
// the column after its values, as StageParam[1][12] shows, and CellDice[13], past the last line,
// stays zero.
TEST_F(ConfigTest, StandardFileFillsTheTables) {
    ASSERT_EQ(Load(ConfigFile::Standard()), "");
    EXPECT_EQ(g.tables.StageParamLine, 2);
    EXPECT_EQ(g.tables.ScreenSizeLine, 3);
    EXPECT_EQ(g.tables.SpeedParamLine, 2);
    EXPECT_EQ(g.tables.CellDiceLine, 12);
    EXPECT_EQ(g.tables.StageParam[1][3], 300);
    EXPECT_EQ(g.tables.StageParam[1][12], testing::LineCheck({0, 500, 120, 300, 10, 50, 30, 4, 20, 8, 10, 5}));
    EXPECT_EQ(g.tables.SkillParam[2][9], 250);
    EXPECT_EQ(g.tables.ScreenSize[1][2], 10);
    EXPECT_EQ(g.tables.SpeedParam[0][1], 4);
    EXPECT_EQ(g.tables.CellDice[12][0], 22);
    EXPECT_EQ(g.tables.CellDice[13], ParamRow{});
}

// The details fit a pattern: a bad check gives the group number x 1000 plus the key's number
// (Stage01 -> 1001, Cell07 -> 5007), a missing first key or check gives 901 to 909, and values the
// game cannot use add 10000 to the check code or give 900, 906, or 13000 and 14000 plus the key's
// number.
TEST_F(ConfigTest, EveryFaultHasItsDetail) {
    using Edit = std::function<void(ConfigFile&)>;
    const struct {
        const char* name;
        Edit edit;
        int detail;
    } cases[] = {
        {"stage check", [](ConfigFile& c) { c.SetRaw("Stage01", "0,500,120,300,10,50,30,4,20,8,10,5,1", 1); }, 1001},
        {"skill check", [](ConfigFile& c) { c.SetRaw("Skill02", "0,1,1", 1); }, 2002},
        {"screen check", [](ConfigFile& c) { c.SetRaw("Screen02", "1280,1024,13,11,150,150,100,100,0", 0); }, 3002},
        {"speed check", [](ConfigFile& c) { c.SetRaw("Speed00", "200,4", 0); }, 4000},
        {"cell check", [](ConfigFile& c) { c.SetRaw("Cell07", "17,0,143", 143); }, 5007},
        {"no stage", [](ConfigFile& c) { c.Remove("Stage00"); }, 901},
        {"skill missing", [](ConfigFile& c) { c.Remove("Skill01"); }, 902},
        {"no screen", [](ConfigFile& c) { c.Remove("Screen00"); }, 903},
        {"no speed", [](ConfigFile& c) { c.Remove("Speed00"); }, 904},
        {"no cell", [](ConfigFile& c) { c.Remove("Cell01"); }, 905},
        {"no check", [](ConfigFile& c) { c.RemoveCheck(); }, 908},
        {"check wrong", [](ConfigFile& c) { c.SetCheck("5"); }, 909},
        {"check not a number", [](ConfigFile& c) { c.SetCheck("x"); }, 909},
        {"EOL as value", [](ConfigFile& c) { c.SetRaw("Stage00", "EOL", 0); }, 901},
        // Our own details for values the game cannot use.
        {"no row for stage 0", [](ConfigFile& c) { c.Set("Stage01", {1, 500, 120, 300, 10, 50, 30, 4, 20, 8, 10, 5}); }, 900},
        {"cell value above 16 bits", [](ConfigFile& c) { c.SetRaw("Cell03", "40000,0,194", 194); }, 15003},
        {"stage value above 16 bits", [](ConfigFile& c) { c.SetRaw("Stage00", "1e6", 0); }, 11000},
        {"board too wide", [](ConfigFile& c) { c.Set("Screen01", {1024, 768, 19, 8, 100, 100, 100, 100}); }, 13001},
        {"board too high", [](ConfigFile& c) { c.Set("Screen00", {800, 600, 8, 14, 100, 100, 100, 100}); }, 13000},
        {"empty board", [](ConfigFile& c) { c.Set("Screen00", {800, 600, 0, 6, 100, 100, 100, 100}); }, 13000},
        {"speed divisor 0", [](ConfigFile& c) { c.Set("Speed01", {0, 0, 1, 1, 1}); }, 14001},
        {"weights above 32767", [](ConfigFile& c) { c.Set("Cell01", {30000, 2000}); }, 906},
    };
    for (const auto& c : cases) {
        ConfigFile cfg = ConfigFile::Standard();
        c.edit(cfg);
        EXPECT_EQ(Load(cfg), ErrorLine(c.detail)) << c.name;
    }
}

// With no file at all, loading stops at the first group and is reported like a missing Stage00.
TEST_F(ConfigTest, MissingFileStopsWithNoStageLine) {
    EXPECT_EQ(LoadNow(), ErrorLine(901));
}

// Stage02 and Stage03 extend the stage group to 4 lines; Stage04 is absent, so Stage05 is never
// read. Removing Cell10 ends the cells at 9 lines, leaving Cell11 unread and CellDice[11] zero.
TEST_F(ConfigTest, GroupsEndAtTheirFirstMissingKey) {
    ConfigFile cfg = ConfigFile::Standard();
    cfg.Set("Stage02", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    cfg.Set("Stage03", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Behind the gaps: never read, so a bad check there does no harm.
    cfg.SetRaw("Stage05", "bad", 0);
    cfg.Remove("Cell10");
    cfg.SetRaw("Cell11", "bad", 0);
    ASSERT_EQ(Load(cfg), "");
    EXPECT_EQ(g.tables.StageParamLine, 4);
    EXPECT_EQ(g.tables.CellDiceLine, 9);
    EXPECT_EQ(g.tables.CellDice[11], ParamRow{});
}

TEST_F(ConfigTest, HundredCellLines) {
    ConfigFile cfg = ConfigFile::Standard();
    for (int i = 1; i <= 100; ++i) cfg.Set(ConfigFile::CellKey(i), {1, 0});
    ASSERT_EQ(Load(cfg), "");
    EXPECT_EQ(g.tables.CellDiceLine, 100);
    // 1 + 0 = 1 would need the check 128, so the check 1 fails and the detail is 5000 + 100.
    cfg.SetRaw("Cell100", "1,0,1", 1);
    EXPECT_EQ(Load(cfg), ErrorLine(5100));
}

TEST_F(ConfigTest, SkillWeights) {
    ASSERT_EQ(Load(ConfigFile::Standard()), "");
    // Cell i: base 10 + i, per level (i Mod 3) - 1.
    for (int skill = 0; skill <= 2; ++skill) {
        g.options.OptSkill = skill;
        ApplySkillToDice(g.tables, g.options);
        int total = 0;
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(g.tables.CellDice[i][9], 10 + i + skill * (i % 3 - 1)) << i;
            total += g.tables.CellDice[i][9];
        }
        // CellDiceTotal must equal the sum of the twelve weights after every call.
        EXPECT_EQ(g.tables.CellDiceTotal, total);
    }
    // With base 1 and -5 at skill 1, the weight would be -4.
    g.tables.CellDice[1][0] = 1;
    g.tables.CellDice[1][1] = -5;  // negative weights count as 0
    g.options.OptSkill = 1;
    ApplySkillToDice(g.tables, g.options);
    EXPECT_EQ(g.tables.CellDice[1][9], 0);
}

// Stage row 0 starts at stage 5 and row 1 at stage 0, per their first column; all skill
// percentages and the screen row's percentages are 100, so only a test's own changes scale a
// value.
class StageVariablesTest : public ::testing::Test {
protected:
    StageVariablesTest() {
        g.tables.StageParamLine = 2;
        g.tables.StageParam[0] = {5, 400, 90, 500, 20, 60, 20, 3, 15, 6, 12, 6};
        g.tables.StageParam[1] = {0, 500, 120, 300, 10, 50, 30, 4, 20, 8, 10, 5};
        for (auto& k : g.tables.SkillParam) k.fill(100);
        g.tables.ScreenSize[0] = {800, 600, 8, 6, 100, 100, 100, 100};
    }
    HeadlessPlatform p;
    ShellGame g{p};
};

// Stage 0 uses row 1, the only row whose first stage is not above it, and stage 7 uses row 0.
// ScoreGoing comes from column 3, 300, scaled by screen column 5, here 50.
TEST_F(StageVariablesTest, RowChoiceAndArithmetic) {
    g.run.CurStage = 0;
    g.tables.ScreenSize[0][5] = 50;
    ASSERT_TRUE(SetStageVariables(g));
    EXPECT_EQ(g.run.MoveTimer_Interval, 500);
    EXPECT_EQ(g.run.ScoreGoing, -150);  // 300 x 100% x 50%, negated
    EXPECT_EQ(g.run.ScoreCellOnto, -50);
    EXPECT_EQ(g.run.RockLimit, 8);
    g.run.CurStage = 7;  // rows go from the highest first stage down
    ASSERT_TRUE(SetStageVariables(g));
    EXPECT_EQ(g.run.MoveTimer_Interval, 400);
    EXPECT_EQ(g.run.TimeOutCount, 90);
    EXPECT_EQ(g.run.ScoreCellPass, 20);
    EXPECT_EQ(g.run.TakeOffRate, 20);
    EXPECT_EQ(g.run.BombRate, 3);
    EXPECT_EQ(g.run.RockRate, 15);
    EXPECT_EQ(g.run.HoleRate, 12);
    EXPECT_EQ(g.run.WarpRate, 6);
}

// Each value is stage value x skill % x screen %, rounded half to even; only columns 2, 3, 10 and
// 11 take a screen percentage.
TEST_F(StageVariablesTest, RoundingAndCaps) {
    const struct {
        int col, s, k, c;  // stage value, skill and screen percentages
        int32_t Run::*wide;
        int16_t Run::*narrow;
        int expected;
    } cases[] = {
        {1, 5, 50, 100, &Run::MoveTimer_Interval, nullptr, 2},      // 2.5 -> 2
        {1, 7, 50, 100, &Run::MoveTimer_Interval, nullptr, 4},      // 3.5 -> 4
        {2, 3, 50, 100, &Run::TimeOutCount, nullptr, 2},            // 1.5 -> 2
        {2, 10, 50, 25, &Run::TimeOutCount, nullptr, 1},            // 1.25 -> 1
        {3, 5, 50, 100, &Run::ScoreGoing, nullptr, -2},             // -2.5 -> -2
        {9, 8, 250, 100, nullptr, &Run::RockLimit, 10},             // 20 capped at 10
        {9, 3, 250, 100, nullptr, &Run::RockLimit, 8},              // 7.5 -> 8
        {10, 10, 100, 45, nullptr, &Run::HoleRate, 4},              // 4.5 -> 4
        {11, 10, 100, 55, nullptr, &Run::WarpRate, 6},              // 5.5 -> 6
    };
    for (const auto& c : cases) {
        g.run.CurStage = 0;
        g.tables.StageParam[1][c.col] = static_cast<int16_t>(c.s);
        g.tables.SkillParam[0][c.col] = static_cast<int16_t>(c.k);
        // Columns 2 and 3 use screen columns 4 and 5; columns 10 and 11 use 6 and 7.
        if (c.col == 2 || c.col == 3 || c.col == 10 || c.col == 11)
            g.tables.ScreenSize[0][c.col == 2 ? 4 : c.col == 3 ? 5 : c.col - 4] = static_cast<int16_t>(c.c);
        ASSERT_TRUE(SetStageVariables(g));
        EXPECT_EQ(c.wide ? g.run.*c.wide : g.run.*c.narrow, c.expected) << "column " << c.col << " " << c.s;
        // Restores every percentage to 100 so the next case starts clean.
        for (auto& k : g.tables.SkillParam) k.fill(100);
        g.tables.ScreenSize[0] = {800, 600, 8, 6, 100, 100, 100, 100};
    }
}

// 30000 x 200% = 60000 exceeds int16; the detail 11001 matches 11000 plus row 1, the row used for
// stage 0.
TEST_F(StageVariablesTest, ValuesTheVariablesCannotHoldStop) {
    g.run.CurStage = 0;
    g.tables.StageParam[1][6] = 30000;
    g.tables.SkillParam[0][6] = 200;  // take-off rate 60000 does not fit 16 bits
    EXPECT_THROW(SetStageVariables(g), ProgramEnded);
    EXPECT_TRUE(p.LogHas("構成ファイルエラー 11001"));

    HeadlessPlatform p2;
    ShellGame g2(p2);
    g2.tables.StageParamLine = 1;
    g2.tables.StageParam[0] = {0, 1, 32767};
    g2.tables.SkillParam[0][2] = 32767;
    // 32767 x 32767% x 32767% is about 3.5e9, above int32, so row 0 reports 11000.
    g2.tables.ScreenSize[0][4] = 32767;  // time allowed beyond 32 bits
    EXPECT_THROW(SetStageVariables(g2), ProgramEnded);
    EXPECT_TRUE(p2.LogHas("構成ファイルエラー 11000"));
}

// With rows starting at stages 5 and 2, no row covers stage 1.
TEST_F(StageVariablesTest, NoRowForTheStageStops) {
    g.tables.StageParam[1][0] = 2;
    g.run.CurStage = 1;
    EXPECT_THROW(SetStageVariables(g), ProgramEnded);
    EXPECT_TRUE(p.LogHas("構成ファイルエラー 900"));
}

// CurStage is 0 after the throw, so the stage is advanced before the row lookup, and
// MoveTimer_Interval stays 0.
TEST_F(StageVariablesTest, ApplyStageParamsAdvancesTheStageFirst) {
    g.tables.StageParam[1][0] = 1;  // no row for stage 0
    g.run.CurStage = -1;         // a new game
    EXPECT_THROW(ApplyStageParams(g), ProgramEnded);
    EXPECT_EQ(g.run.CurStage, 0);
    EXPECT_TRUE(p.LogHas("構成ファイルエラー 900"));
    EXPECT_EQ(g.run.MoveTimer_Interval, 0);  // nothing set, no stage started
}

}  // namespace
}  // namespace ralvo
