/*
 * Tests the data-set library against the committed files under assets and the sources under
 * dataset. Each test reads those files fresh through Committed. A build from the sources must
 * match the committed bytes exactly, and the committed files must pass CheckFiles with no message.
 * The breakage tests change one thing in a copy and expect CheckFiles to name it. A table edit is
 * applied to DecodeTables output and then re-encoded into both .DAT files. A config edit rewrites
 * the text and recomputes the check values, so only the intended rule fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dataset_lib.h"
#include "track/track.h"

namespace ralvo::dataset {
namespace {
namespace fs = std::filesystem;

// RALVO_SOURCE_DIR is a macro that gives the source tree root; every test reads assets or dataset
// below it.
const fs::path kRoot = RALVO_SOURCE_DIR;

// Uses EXPECT rather than ASSERT, so an unreadable directory records a failure and returns
// whatever was read, and the calling test goes on.
DataFiles Committed() {
    DataFiles f;
    std::string err;
    EXPECT_TRUE(ReadFiles(kRoot / "assets", f, err)) << err;
    return f;
}

// Ends every message with a newline so that a failure prints one message per line.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

// Compares all three files byte for byte; each failure message names the command that brings the
// committed copy up to date.
TEST(DataSet, BuildReproducesTheCommittedFilesByteForByte) {
    DataFiles built;
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildFromSources(kRoot / "dataset", built, errors)) << Joined(errors);
    DataFiles committed = Committed();
    EXPECT_EQ(built.pathDat, committed.pathDat) << "assets/PATH.DAT is stale: run ralvo-dataset build dataset assets";
    EXPECT_EQ(built.cellDat, committed.cellDat) << "assets/CELL.DAT is stale: run ralvo-dataset build dataset assets";
    EXPECT_EQ(built.cfg, committed.cfg) << "assets/Ralvo.CFG is stale: run ralvo-dataset build dataset assets";
}

TEST(DataSet, CommittedFilesPassCheck) {
    auto bad = CheckFiles(Committed());
    EXPECT_TRUE(bad.empty()) << Joined(bad);
}

// Every case has two values and a check column, so the check is (a + b) % 255 + 127. For example,
// "10, 2, 139" gives 12 + 127 = 139, and "-12, 2, 117" gives -10 % 255 = -10, plus 127 = 117.
// "2.5, 3.5" rounds to 2 and 4, and 6 + 127 = 133. "10, 2" leaves column 2 at 0, which differs
// from 139, so the line is bad.
TEST(DataSet, ConfigLinesAreReadAsTheGameReadsThem) {
    struct Case {
        const char* text;
        int n;
        bool good;
        std::vector<int> cols;
    };
    const Case cases[] = {
        {"10, 2, 139", 2, true, {10, 2, 139}},
        {"-12, 2, 117", 2, true, {-12, 2, 117}},   // a negative sum keeps its sign: -10 mod 255 = -10
        {"2.5, 3.5, 133", 2, true, {2, 4, 133}},   // halves round to even
        {" 1 0 ,\t2x7, 139", 2, true, {10, 2, 139}},  // blanks vanish, reading stops at a stray character
        {"10, 2", 2, false, {10, 2, 0}},            // missing check value
        {"abc, 5, 132", 2, true, {0, 5, 132}},      // a field without a number is 0
        {"1e1, 2, 139", 2, true, {10, 2, 139}},
    };
    for (const auto& c : cases) {
        // Left uninitialised on purpose, because SplitParamLine zeroes the whole row before
        // filling it.
        ParamRow r;
        EXPECT_EQ(SplitParamLine(c.text, r, c.n), c.good) << c.text;
        for (size_t i = 0; i < c.cols.size(); ++i) EXPECT_EQ(r[i], c.cols[i]) << c.text << " column " << i;
    }
}

// Replaces the value of one key and, unless told otherwise, makes every check value right again,
// so that only the intended rule is broken.
std::string SetKey(std::string cfg, const std::string& key, const std::string& value) {
    // The needle starts with a newline, so the key must begin a line. The search for the end
    // starts one byte past that newline and stops at the next one, so only the old value is
    // replaced.
    std::string needle = "\n" + key + "=";
    size_t p = cfg.find(needle);
    EXPECT_NE(p, std::string::npos) << key;
    size_t e = cfg.find('\n', p + 1);
    return cfg.substr(0, p + needle.size()) + value + cfg.substr(e);
}

// Writes the values, each followed by ", ", and then their line check. For example, {1600, 0, 1,
// 2, 1} sums to 1604, and 1604 % 255 = 74, plus 127 = 201. The result is "1600, 0, 1, 2, 1, 201".
std::string Row(std::vector<int> v) {
    ParamRow r{};
    for (size_t i = 0; i < v.size(); ++i) r[i] = static_cast<int16_t>(v[i]);
    std::ostringstream o;
    for (int x : v) o << x << ", ";
    o << LineCheck(r, static_cast<int>(v.size()));
    return o.str();
}

std::string FixFileCheck(const std::string& cfg) {
    // Re-reads the edited text with ReadConfig and writes its computed file check, so an edited
    // line does not also break the file check.
    return SetKey(cfg, "Check", std::to_string(ReadConfig(cfg).computedCheck));
}

// A case may give a table edit, a config edit or both; a null function is skipped.
struct Breakage {
    const char* what;
    std::function<void(Tables&)> tables;  // edit paths or cells
    std::function<std::string(const std::string&)> cfg;  // edit the configuration text
    const char* expect;  // words the report must contain
};

// Breaks the committed data set as each case says and expects the check to name it.
template <size_t N>
void ExpectEachReported(const Breakage (&cases)[N]) {
    // Reads the committed files once and copies them for each case, so the edits of one case never
    // reach the next.
    const DataFiles good = Committed();
    for (const auto& c : cases) {
        DataFiles f = good;
        if (c.tables) {
            // Both files are re-encoded even when only one table changed. EncodePaths sizes its
            // output from pathRecords, so an edit to that count changes the file length.
            Tables t = DecodeTables(f);
            c.tables(t);
            f.pathDat = EncodePaths(t);
            f.cellDat = EncodeCells(t);
        }
        if (c.cfg) f.cfg = c.cfg(f.cfg);
        auto bad = CheckFiles(f);
        std::string report = Joined(bad);
        // Looks only for the expected words inside the whole report, so other messages that the
        // edit also causes do not fail the case.
        EXPECT_NE(report.find(c.expect), std::string::npos) << c.what << ": expected \"" << c.expect << "\" in\n" << report;
    }
}

TEST(DataSet, CheckNamesEveryBrokenRule) {
    // Builds a config edit that sets one key to a row with a correct line check and then repairs
    // the file check. The only rule broken is then the one that the row's values break.
    auto cfgLine = [](const char* key, std::vector<int> v) {
        return [key, v](const std::string& c) { return FixFileCheck(SetKey(c, key, Row(v))); };
    };
    // In the first case the Stage09 values sum to 4281, and 4281 % 255 = 201, plus 127 gives a
    // check of 328. The row states 300, so only that line check fails. FixFileCheck still brings
    // the file check into line.
    const Breakage cases[] = {
        {"wrong line check value", nullptr, [](const std::string& c) { return FixFileCheck(SetKey(c, "Stage09", "0, 4000, 150, 100, 10, 20, 0, 0, 0, 0, 1, 0, 300")); },
         "Stage09 fails its check value"},
        {"wrong file check", nullptr, [](const std::string& c) { return SetKey(c, "Check", "200"); }, "file check is 200"},
        {"missing file check", nullptr, [](const std::string& c) { return SetKey(c, "Check", "EOL"); }, "Check is missing"},
        {"gap between dots", [](Tables& t) { t.path[1].Dot[40].Xx = 38; }, nullptr, "path 1 dot 40 (38,40): gap"},
        {"dot outside the box", [](Tables& t) { t.path[14].Dot[3].Yy = 81; }, nullptr, "outside the box"},
        {"heading against travel", [](Tables& t) { t.path[9].Dot[30].Angle = 9; t.path[9].Dot[31].Angle = 10; }, nullptr, "does not match its direction of travel"},
        {"heading jump", [](Tables& t) { t.path[2].Dot[60].Angle = 10; }, nullptr, "heading jumps from 8 to 10"},
        {"path ends short of its exit", [](Tables& t) { t.path[1].PathLen = 80; }, nullptr, "last dot must be (0,40)"},
        {"path 18 with an exit", [](Tables& t) { t.path[18].PathDir = 2; }, nullptr, "path 18 has an exit"},
        {"curve with the wrong turn", [](Tables& t) { t.path[4].PathDir = 1; }, nullptr, "path 4 must be the curve to the north"},
        {"dead end without a crash dot", [](Tables& t) { t.path[13].Dot[23].Flag = kDotNone; }, nullptr, "path 13 is a dead end without a crash dot"},
        {"crash dot on the last dot only", [](Tables& t) { t.path[18].Dot[48].Flag = kDotNone; t.path[18].Dot[51].Flag = kDotCrash; }, nullptr, "path 18 is a dead end without a crash dot"},
        {"middle dot outside the path", [](Tables& t) { t.path[2].PathMid = 81; }, nullptr, "middle dot 81 lies outside"},
        {"broken straight off the track", [](Tables& t) { t.path[10].Dot[5].Yy = 41; }, nullptr, "path 10 (broken) does not follow the track of path 14"},
        {"collapse on a plain path", [](Tables& t) { t.path[1].Dot[20].Flag = kDotCollapse; }, nullptr, "path 1 has a collapse dot"},
        {"marsh path without collapse", [](Tables& t) { t.path[15].Dot[51].Flag = kDotNone; }, nullptr, "path 15 is a marsh path without a collapse dot"},
        {"warp dot after the middle", [](Tables& t) { t.path[3].Dot[39].Flag = kDotNone; t.path[3].Dot[45].Flag = kDotWarp; }, nullptr, "must come before the middle dot"},
        {"turntable path without test", [](Tables& t) { for (auto& d : t.path[7].Dot) if (d.Flag == kDotTurntableTest) d.Flag = kDotNone; }, nullptr, "path 7 does not test the table"},
        {"crash on a first dot", [](Tables& t) { t.path[5].Dot[0].Flag = kDotCrash; }, nullptr, "dot 0 carries event 1"},
        {"missing path record", [](Tables& t) { t.pathRecords = 17; }, nullptr, "path 18 is missing"},
        {"offered cell with a foreign picture", [](Tables& t) { t.cell[1].CellId = 2; }, nullptr, "cell 1 is offered but its picture number (CellId) is 2"},
        {"offered cell that does not exist", [](Tables& t) { t.cell[3].CellHdr = kBlankMagic; }, nullptr, "cell 3 is offered but CELL.DAT has no such cell"},
        {"cell lists an unknown path", [](Tables& t) { t.cell[2].PathType[0][1] = 37; }, nullptr, "lists path 37, which is not a valid path"},
        {"start cell without path 2", [](Tables& t) { t.cell[4].PathType[0][0] = 1; }, nullptr, "cell 4 (start) must offer path 2"},
        {"start cell without start bit", [](Tables& t) { t.cell[4].Cellattr = 1; }, nullptr, "cell 4 (start) lacks the start bit 128"},
        {"goal way in without goal dot", [](Tables& t) { t.cell[46].PathType[2][0] = 18; }, nullptr, "path 18 from the west has no goal dot"},
        {"goal closed on one side", [](Tables& t) { t.cell[46].PathType[3][0] = 0; }, nullptr, "cannot be entered from the north"},
        {"hole with a way through", [](Tables& t) { t.cell[33].PathType[0][0] = 1; }, nullptr, "cell 33 (hole) lets the vehicle through"},
        {"warp cell without path 3", [](Tables& t) { t.cell[21].PathType[0][0] = 1; t.cell[21].PathType[2][0] = 1; }, nullptr, "cell 21 is a warp cell (bit 4 or 8) but offers no path 3"},
        {"marsh straight without marsh bit", [](Tables& t) { t.cell[1].PathType[0][0] = 14; t.cell[1].PathType[2][0] = 14; }, nullptr, "without a marsh bit"},
        {"two-frame picture not half-turn symmetric", [](Tables& t) { t.cell[8].PathType[2][0] = 0; }, nullptr, "cell 8 uses picture 8, which has two rotation frames"},
        {"one-frame picture not quarter-turn symmetric", [](Tables& t) { t.cell[5].PathType[1][0] = 0; t.cell[5].PathType[3][0] = 0; }, nullptr, "cell 5 uses picture 5, which has one rotation frame"},
        {"turntable events outside a turntable", [](Tables& t) { t.cell[1].PathType[0][0] = 6; t.cell[1].PathType[2][0] = 6; }, nullptr, "cell 1 is no turntable but its path 6"},
        {"track there and back differs", [](Tables& t) { t.cell[2].PathType[1][0] = 8; }, nullptr, "cell 2: the track from east to south is not the same track as the one back"},
        {"goal dot outside the goal", [](Tables& t) { t.cell[14].PathType[0][0] = 17; }, nullptr, "cell 14: path 17 has a goal dot"},
        {"speed divisor 0", nullptr, cfgLine("Speed01", {1600, 0, 1, 2, 1}), "Speed01: divisor 0 must be positive"},
        {"speed bands out of order", nullptr, cfgLine("Speed01", {3000, 81, 1, 2, 1}), "Speed01: thresholds must fall"},
        {"board too tall", nullptr, cfgLine("Screen04", {1600, 1200, 18, 14, 125, 130, 100, 100}), "14 rows is not 5..13"},
        {"board bigger than its display", nullptr, cfgLine("Screen00", {640, 480, 8, 6, 70, 60, 100, 100}), "needs a 780 x 592 screen (a 780 x 552 window and a 40-pixel panel)"},
        {"no room for a panel", nullptr, cfgLine("Screen03", {1600, 1050, 18, 12, 120, 125, 100, 100}), "needs a 1590 x 1078 screen"},
        {"stage rows not falling", nullptr, cfgLine("Stage01", {12, 1300, 85, 520, 20, 60, 25, 4, 35, 2, 5, 2}), "Stage01 starts at stage 12"},
        {"no row for stage 0", nullptr, cfgLine("Stage09", {1, 4000, 150, 100, 10, 20, 0, 0, 0, 0, 1, 0}), "last Stage line must start at stage 0"},
        {"planes in stage 0", nullptr, cfgLine("Stage09", {0, 4000, 150, 100, 10, 20, 60, 10, 0, 0, 1, 0}), "stage 0 must have no aeroplanes"},
        {"stage too short to clear", nullptr, cfgLine("Stage09", {0, 4000, 40, 100, 10, 20, 0, 0, 0, 0, 1, 0}), "stage 0 at skill 1 on screen 2"},
        {"board crowded with holes", nullptr, cfgLine("Stage00", {12, 1100, 80, 560, 20, 70, 20, 4, 30, 3, 20, 2}), "may run out of room"},
        {"weights too heavy", nullptr, cfgLine("Cell01", {32700, 10}), "at most 32767 can be drawn from"},
        {"generator cell offered", nullptr, cfgLine("Cell46", {1, 0}), "cell 46 is placed by the board generator"},
        {"offered beyond the pictures", nullptr,
         [](const std::string& c) {
             std::string s = c.substr(0, c.find("Check="));
             for (int i = 47; i <= 51; ++i) s += "Cell" + std::to_string(i) + "=" + Row({i == 51 ? 1 : 0, 0}) + "\n";
             return FixFileCheck(s + "Check=0\n");
         },
         "cell 51 is offered but only pictures 1..50 exist"},
    };
    ExpectEachReported(cases);
}

// The size is filled by CheckFiles through its optional pointer.
TEST(DataSet, HazardProofCoversEveryCellThatCanLieOnABoard) {
    HazardProofSize size;
    auto bad = CheckFiles(Committed(), &size);
    EXPECT_TRUE(bad.empty()) << Joined(bad);
    EXPECT_EQ(size.cells, 26) << "22 offered cells, and the start, goal, hole and warp the board generator places";
    // More tables than cells shows that the proof also counted tables that differ from the cells
    // as laid.
    EXPECT_GT(size.tables, size.cells) << "bombs and collapse change the cells";
}

// Each fixture is the committed data set with one fault that only bombs or marsh collapse bring out.
TEST(DataSet, HazardProofNamesTheEditsThatStopTheGame) {
    // The first two cases make the same edit and expect two different messages: one about the path
    // and one about a cut of that side.
    const Breakage cases[] = {
        {"broken straight given an exit", [](Tables& t) { t.path[10].PathDir = 2; }, nullptr,
         "hazard proof: cell 1 after a bomb on the centre: path 10 from the east side has an exit but no dead-end twin, "
         "so a bomb cutting that exit (with the vehicle on the path or not) stops the game with internal error 120"},
        {"broken straight given an exit, cut", [](Tables& t) { t.path[10].PathDir = 2; }, nullptr,
         "hazard proof: cell 1 after a bomb on the centre: a cut of the east side stops the game with internal error 120: "
         "a path leaving there has no dead-end twin"},
        // The hole is fixed and never bombed, but a bomb next door cuts it.
        {"hole track given an exit", [](Tables& t) { t.path[13].PathDir = 2; }, nullptr,
         "hazard proof: cell 33 as laid: path 13 from the east side has an exit but no dead-end twin, "
         "so a bomb cutting that exit (with the vehicle on the path or not) stops the game with internal error 122"},
        {"collapse dot on a plain curve", [](Tables& t) { t.path[5].Dot[20].Flag = kDotCollapse; }, nullptr,
         "hazard proof: cell 2 as laid: path 5 from the east side has a collapse dot (event 13) but is no marsh path "
         "(14, 15, 16 or their twins), so the collapse stops the game with internal error 173"},
        {"marsh straight in a cell without marsh bits", [](Tables& t) { t.cell[1].PathType[0][0] = 14; t.cell[1].PathType[2][0] = 14; }, nullptr,
         "hazard proof: cell 1 as laid: path 14 from the east side has a collapse dot (event 13) but the cell has no marsh "
         "bits (32, 64), so the collapse stops the game with internal error 171"},
    };
    ExpectEachReported(cases);
}

TEST(DataSet, BuildNamesTheSourceLineOfAnError) {
    // Removes the directory before copying, because copy_file fails by default when the target
    // exists. It removes the directory again at the end.
    fs::path dir = fs::temp_directory_path() / "ralvo_dataset_test_src";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"paths.txt", "cells.txt", "config.txt"}) fs::copy_file(kRoot / "dataset" / name, dir / name);
    {
        // The scope closes the stream, so the appended second definition of path 18 is flushed
        // before BuildFromSources reads the file.
        std::ofstream o(dir / "paths.txt", std::ios::app);
        o << "\npath 18 again\n  shape line 0,40\n  exit west\n  event bump at x=3\n";
    }
    DataFiles f;
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildFromSources(dir, f, errors));
    std::string all = Joined(errors);
    EXPECT_NE(all.find("path 18 is defined twice"), std::string::npos) << all;
    fs::remove_all(dir);
}

TEST(DataSet, DumpShowsEveryPathAndCell) {
    // Checks for one path exit, a dead end, an event name, a cell, the file check and a config
    // key, each as a substring of the dump.
    std::string d = DumpFiles(Committed());
    for (const char* s : {"path 1: exit west", "path 18: dead end", "EVENT 15 goal", "cell 46: picture 46", "File check", "Stage09"})
        EXPECT_NE(d.find(s), std::string::npos) << s;
}

}  // namespace
}  // namespace ralvo::dataset
