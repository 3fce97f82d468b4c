/*
 * Exercises the cell and path tables: LoadCells and LoadPaths read fixed-length records from
 * CELL.DAT and PATH.DAT in a temporary application directory, and the tests check record counts,
 * IsValidCell and IsValidPath, blanked slots and returned messages. Records are built with the
 * game's own encoders, so their bytes match the layout the loaders read. Further tests cover
 * BuildDeadEndPaths, RotateDot and MarkBoxAttr, which hands boxes private cell copies numbered
 * from 101. Every case builds a fresh game, so no table state carries over between cases.
 */
#include "data/celldata.h"

#include <gtest/gtest.h>

#include "shell/shell_game.h"
#include "test_support.h"
#include "track/track.h"

namespace ralvo {
namespace {

using test::TempDir;

// When goodMagic is false the header is 'XXXX', giving a record of full length that the loader
// must not accept as a cell.
std::string CellBytes(int id, bool goodMagic = true) {
    CellRec c;
    c.CellHdr = goodMagic ? kCellMagic : std::array<char, 4>{'X', 'X', 'X', 'X'};
    c.CellId = static_cast<int16_t>(id);
    c.PathType[0][0] = 1;
    uint8_t b[kCellRecLen];
    EncodeCellRec(c, b);
    return std::string(reinterpret_cast<char*>(b), kCellRecLen);
}

std::string PathBytes(int id, int dir, int len) {
    PathRec p;
    p.PathHdr = kPathMagic;
    p.PathId = static_cast<int16_t>(id);
    p.PathDir = static_cast<int16_t>(dir);
    p.PathLen = static_cast<int16_t>(len);
    uint8_t b[kPathRecLen];
    EncodePathRec(p, b);
    return std::string(reinterpret_cast<char*>(b), kPathRecLen);
}

// p is declared before g because g is constructed from it; the constructor points AppDir at the
// temporary directory, where the loaders look for their files.
struct Loaded {
    HeadlessPlatform p;
    ShellGame g{p};
    TempDir dir;
    Loaded() { g.files.AppDir = dir.str(); }
};

struct CellFileCase {
    const char* name;
    std::string bytes;
    int16_t numCellDim;
    int32_t recCount;
    std::vector<int> valid;
    std::vector<int> invalid;
};

TEST(CellData, LoadCellsCountsAndBlanks) {
    std::string twentyFive;
    for (int i = 1; i <= 25; ++i) twentyFive += CellBytes(i);
    const std::string badMiddle = CellBytes(1) + CellBytes(2, false) + CellBytes(3);
    // The labels imply kCellRecLen is 40 and that the count is file length over record length
    // rounded half to even: 60 / 40 = 1.5 -> 2, 100 / 40 = 2.5 -> 2, 140 / 40 = 3.5 -> 4. The
    // expected NumCellDim matches the last record carrying the magic, so an all-zero tail leaves
    // it at 1 while a cut record still counts.
    const std::vector<CellFileCase> cases = {
        {"25 records", twentyFive, 25, 25, {1, 25}, {26, 100}},
        {"bad magic in the middle", badMiddle, 3, 3, {1, 3}, {2}},
        {"60 bytes count 2, the half record is all zero", CellBytes(1) + std::string(20, '\0'), 1, 2, {1}, {2}},
        {"100 bytes count 2 (ties to even)", CellBytes(1) + CellBytes(2) + std::string(20, 'x'), 2, 2, {1, 2}, {3}},
        {"140 bytes count 4, a cut record keeps its magic", CellBytes(1) + CellBytes(2) + CellBytes(3) +
             CellBytes(4).substr(0, 20), 4, 4, {1, 4}, {5}},
        {"empty file", "", 0, 0, {}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded t;
        t.dir.Write("CELL.DAT", c.bytes);
        EXPECT_EQ(LoadCells(t.g.tables, t.g.files), std::nullopt);
        EXPECT_EQ(t.g.tables.NumCellDim, c.numCellDim);
        EXPECT_EQ(t.g.tables.CellRecCount, c.recCount);
        for (int id : c.valid) EXPECT_TRUE(IsValidCell(t.g.tables, id)) << id;
        for (int id : c.invalid) {
            EXPECT_FALSE(IsValidCell(t.g.tables, id)) << id;
            EXPECT_EQ(t.g.tables.CellDim[id].CellId, 0) << id;
        }
        // Id 0, negative ids and one past NumCellDim must be rejected in every case, even when the
        // empty file leaves NumCellDim at 0.
        EXPECT_FALSE(IsValidCell(t.g.tables, 0));
        EXPECT_FALSE(IsValidCell(t.g.tables, -1));
        EXPECT_FALSE(IsValidCell(t.g.tables, t.g.tables.NumCellDim + 1));
    }
}

TEST(CellData, MissingFileGivesItsMessage) {
    struct Case {
        const char* present;
        DataFileResult (*load)(Tables&, const GameFiles&);
        const char* message;
    };
    // Each case writes only the other loader's file, so the loader under test finds its own file
    // absent and must return its own open-error text.
    const Case cases[] = {{"PATH.DAT", LoadCells, "セルファイル オープンエラー"},
                          {"CELL.DAT", LoadPaths, "パスファイル オープンエラー"}};
    for (const auto& c : cases) {
        Loaded t;
        t.dir.Write(c.present, "");
        EXPECT_EQ(c.load(t.g.tables, t.g.files), DataFileResult(c.message));
    }
}

// LoadPaths must fail with its read-error text whenever no record carries the path magic, an empty
// file included; a single good record behind a garbage one is accepted.
TEST(CellData, APathFileWithoutAGoodRecordIsAReadError) {
    const struct {
        const char* name;
        std::string bytes;
        DataFileResult want;
    } cases[] = {
        {"empty", "", "パスファイル 読み込みエラー"},
        {"no record with the magic", std::string(2 * kPathRecLen, 'x'), "パスファイル 読み込みエラー"},
        {"one good record is enough", std::string(kPathRecLen, 'x') + PathBytes(2, 2, 81), std::nullopt},
    };
    for (const auto& c : cases) {
        Loaded t;
        t.dir.Write("PATH.DAT", c.bytes);
        EXPECT_EQ(LoadPaths(t.g.tables, t.g.files), c.want) << c.name;
    }
}

// The expected slots put each twin at its source id plus 18, the loaded count: path 1's twin sits
// at 19 and path 4's at 22, while slot 28, where path 10's twin would go, stays invalid even
// though the count still becomes 36.
TEST(CellData, DeadEndTwins) {
    Loaded t;
    std::string paths;
    for (int i = 1; i <= 18; ++i) {
        if (i == 4) paths += PathBytes(i, 3, 3);         // short path: crash on dot 0
        else if (i == 10) paths += PathBytes(i, -1, 20);  // a dead end gets no twin
        else paths += PathBytes(i, 2, 81);
    }
    t.dir.Write("PATH.DAT", paths);
    ASSERT_EQ(LoadPaths(t.g.tables, t.g.files), std::nullopt);
    ASSERT_EQ(t.g.tables.NumPathDim, 18);
    // BuildDeadEndPaths receives only the path array, so the caller must store the count it
    // returns.
    t.g.tables.NumPathDim = BuildDeadEndPaths(t.g.tables.PathDim);
    EXPECT_EQ(t.g.tables.NumPathDim, 36);
    EXPECT_EQ(t.g.tables.PathDim[22].PathDir, -1);
    EXPECT_EQ(t.g.tables.PathDim[22].PathId, 4);
    EXPECT_EQ(t.g.tables.PathDim[22].Dot[0].Flag, kDotCrash);
    EXPECT_EQ(t.g.tables.PathDim[19].Dot[76].Flag, kDotCrash);
    EXPECT_EQ(t.g.tables.PathDim[1].Dot[76].Flag, kDotNone) << "the path its twin was made from is untouched";
    EXPECT_FALSE(IsValidPath(t.g.tables, 28));
    EXPECT_TRUE(IsValidPath(t.g.tables, 19));
}

// The cases fit r quarter turns inside a 0..80 box: one maps (x, y) to (80 - y, x), two to (80 -
// x, 80 - y), three to (y, 80 - x); the angle gains 4 per turn modulo 16, as 14 + 8 = 22 -> 6, and
// the flag is kept.
TEST(CellData, RotateDot) {
    struct Case {
        DotRec in;
        int r;
        DotRec out;
    };
    const Case cases[] = {
        {{80, 40, 0, 7}, 0, {80, 40, 0, 7}},
        {{80, 40, 0, 7}, 1, {40, 80, 4, 7}},
        {{10, 20, 14, 0}, 2, {70, 60, 6, 0}},
        {{10, 20, 13, 0}, 3, {20, 70, 9, 0}},
    };
    for (const auto& c : cases) {
        const DotRec d = RotateDot(c.in, c.r);
        EXPECT_EQ(d.Xx, c.out.Xx) << c.r;
        EXPECT_EQ(d.Yy, c.out.Yy) << c.r;
        EXPECT_EQ(d.Angle, c.out.Angle) << c.r;
        EXPECT_EQ(d.Flag, c.out.Flag) << c.r;
    }
}

// Only cell 5 is loaded, with NumCellDim and SaveNumCellDim both 5, on an 18 by 13 board.
class MarkBoxAttrTest : public ::testing::Test {
protected:
    HeadlessPlatform p;
    ShellGame g{p};
    void SetUp() override {
        g.tables.CellDim[5].CellHdr = kCellMagic;
        g.tables.CellDim[5].CellId = 5;
        g.tables.NumCellDim = g.tables.SaveNumCellDim = 5;
        g.board.MaxBoxX = 18;
        g.board.MaxBoxY = 13;
    }
};

// Both calls on the same box must return copy 101, advance NextNumCellDim only once and OR both
// attribute bits into the box.
TEST_F(MarkBoxAttrTest, MakesOnePrivateCopyPerBox) {
    g.board.WorkGame.Box[2][3].Cell = 5;
    const int16_t a = MarkBoxAttr(g, 2, 3, 1 << 18);
    const int16_t b = MarkBoxAttr(g, 2, 3, 1 << 20);
    EXPECT_EQ(a, 101);
    EXPECT_EQ(b, 101);
    EXPECT_EQ(g.tables.NextNumCellDim, 102);
    EXPECT_EQ(g.board.WorkGame.Box[2][3].BoxAttr, (1 << 18) | (1 << 20));
    EXPECT_TRUE(IsValidCell(g.tables, 101));
}

TEST_F(MarkBoxAttrTest, FullTableReusesCopiesNoBoxHolds) {
    // 200 copies handed out, then every box but one built over again.
    for (int i = 0; i < 200; ++i) {
        g.board.WorkGame.Box[i % 18][i / 18].Cell = 5;
        MarkBoxAttr(g, i % 18, i / 18, 1);
    }
    // The 200 copies take ids 101 to 300, so NextNumCellDim is one past the last.
    EXPECT_EQ(g.tables.NextNumCellDim, 301);
    // The loop starts at 1, so box (0,0) keeps copy 101 while the other 199 boxes drop theirs.
    for (int i = 1; i < 200; ++i) g.board.WorkGame.Box[i % 18][i / 18].Cell = 5;
    // Box (5,12) is index 12 x 18 + 5 = 221, beyond the first 200, so it holds no copy yet and
    // must reuse a freed one.
    g.board.WorkGame.Box[5][12].Cell = 5;
    const int16_t copy = MarkBoxAttr(g, 5, 12, 1);
    EXPECT_GT(copy, 101) << "copy 101 is still held by box (0,0)";
    EXPECT_LE(copy, 300);
    EXPECT_EQ(g.board.WorkGame.Box[0][0].Cell, 101);
}

TEST_F(MarkBoxAttrTest, FullTableWithEveryCopyInUseStopsCleanly) {
    for (int i = 0; i < 200; ++i) {
        g.board.WorkGame.Box[i % 18][i / 18].Cell = 5;
        MarkBoxAttr(g, i % 18, i / 18, 1);
    }
    g.board.WorkGame.Box[5][12].Cell = 5;
    // With every one of the 200 copies held by a box, the request ends the program and the log
    // must carry the error text ending in 140.
    EXPECT_THROW(MarkBoxAttr(g, 5, 12, 1), ProgramEnded);
    EXPECT_TRUE(test::LogHas(p, "内部ロジックエラー 140"));
}

}  // namespace
}  // namespace ralvo
