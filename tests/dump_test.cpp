/*
 * Checks the text dump of a game's state. DumpRow turns a parameter row into fixed-width fields.
 * DumpLines builds a framed list of labelled lines from options, run state, board boxes, stage
 * parameters and the cell and path tables. DumpAll appends that block to Dump.Log in the app
 * folder, and does nothing when the file can't be written.
 */
#include "extras/dump.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

TEST(Dump, RowIsFifteenRightAlignedFields) {
    ParamRow row{};
    row[0] = 5;
    row[1] = -12;
    row[2] = 1234;
    row[3] = -1234;  // wider than the field: written whole
    const std::string text = DumpRow(row);
    // Each field is four characters wide, right-aligned and followed by a space, so 5 becomes "
    // 5 ". -1234 needs five characters and is kept whole, so the first four fields take 5 + 5 + 5
    // + 6 = 21 characters.
    EXPECT_EQ(text.substr(0, 21), "   5  -12 1234 -1234 ");
    ParamRow zeros{};
    // When every value fits, 15 fields of four characters plus a space make 75.
    EXPECT_EQ(DumpRow(zeros).size(), 75u);
}

struct DumpTest : ::testing::Test {
    HeadlessPlatform p;
    ShellGame g{p};
    test::TempDir dir;
    // Points the dump at a fresh temporary folder, so Dump.Log starts absent in each test.
    void SetUp() override { g.files.AppDir = dir.str(); }
};

TEST_F(DumpTest, LinesFollowThePrintStyle) {
    g.options.OptSkill = 2;
    g.options.OptDebug = -1;
    g.run.ScoreGoing = -150;
    g.board.WorkGame.Box[17][12] = BoxRec{46, 3, 2048};
    g.tables.StageParamLine = 1;
    g.tables.StageParam[0][1] = 500;
    g.tables.CellDim[1].CellHdr = kCellMagic;
    g.tables.CellDim[1].CellId = 1;
    g.tables.CellDim[1].PathType[0][0] = 2;
    g.tables.CellDim[1].PathType[2][1] = 7;
    g.tables.NumCellDim = 1;
    g.tables.PathDim[2].PathHdr = kPathMagic;
    g.tables.PathDim[2].PathId = 2;
    g.tables.PathDim[2].PathDir = 2;
    g.tables.PathDim[2].PathLen = 81;
    g.tables.PathDim[2].Dot[80] = DotRec{0, 40, 8, 0};
    g.tables.NumPathDim = 2;
    const auto lines = DumpLines(g, "Dump Test");
    auto has = [&](const std::string& s) {
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    };
    EXPECT_EQ(lines.front(), std::string(60, '*'));
    EXPECT_EQ(lines.back(), std::string(60, '/'));
    EXPECT_EQ(lines[1].rfind("Dump Test dump at ", 0), 0u);
    EXPECT_TRUE(has("OptSkill =  2  OptDebug = -1 "));
    EXPECT_TRUE(has("ScoreGoing = -150 "));
    EXPECT_TRUE(has("SoundDevice = False"));
    // StageParamLine = 1 lets row 0 be dumped, labelled 00, with the 500 in its second field.
    EXPECT_TRUE(has("StageParam(00) =    0  500    0    0    0    0    0    0    0    0    0    0    0    0    0 "));
    EXPECT_TRUE(has("  Box(17,12) = Cell =  46  Rot =  3  BoxAttr =  2048 "));
    EXPECT_TRUE(has("CellDim(1)  CellHdr = CeV1"));
    // PathType is printed row by row, and each row's four entries end with a slash.
    EXPECT_TRUE(has("  PathType(*,*) = 2 0 0 0 / 0 0 0 0 / 0 7 0 0 / 0 0 0 0 / "));
    // Cell 2 was never filled and NumCellDim is 1, yet it is still listed, with its blank header
    // printed as spaces.
    EXPECT_TRUE(has("CellDim(2)  CellHdr =     "));
    EXPECT_TRUE(has("  PathLen =  81  PathMid =  0 "));
    EXPECT_TRUE(has("  Dot(80) = Xx =  0  Yy =  40  Angle =  8  Flag =  0 "));
    // CurRock(9) is listed even though nothing set it.
    EXPECT_TRUE(has("CurRock(9)"));
}

TEST_F(DumpTest, TwoDumpsAppendTwoFramedCopies) {
    DumpAll(g, "Dump Test");
    DumpAll(g, "Dump Test");
    // Dump.Log is stored in CP932, so it is converted back before searching.
    const std::string text = Cp932ToUtf8(dir.Read("Dump.Log"));
    size_t starts = 0, ends = 0;
    // Counting the framing lines together with their CRLF endings shows that each call adds one
    // complete copy and does not overwrite the other.
    for (size_t at = 0; (at = text.find(std::string(60, '*') + "\r\n", at)) != std::string::npos; ++at) ++starts;
    for (size_t at = 0; (at = text.find(std::string(60, '/') + "\r\n", at)) != std::string::npos; ++at) ++ends;
    EXPECT_EQ(starts, 2u);
    EXPECT_EQ(ends, 2u);
}

TEST_F(DumpTest, UnwritableDumpIsSkipped) {
    // A folder that does not exist makes Dump.Log unwritable; the dump must then be dropped
    // without an exception.
    g.files.AppDir = dir.file("no-such-dir");
    EXPECT_NO_THROW(DumpAll(g, "Dump Test"));
}

}  // namespace
}  // namespace ralvo
