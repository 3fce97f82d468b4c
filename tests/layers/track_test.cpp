#include "track/track.h"

#include <gtest/gtest.h>

namespace ralvo {
namespace {

TEST(Track, ExitSideForEveryEntryAndTurn) {
    // [entry][PathDir + 1]: a dead end, back out, the bend right, straight on, the bend left.
    const int want[4][5] = {{-1, 0, 1, 2, 3}, {-1, 1, 2, 3, 0}, {-1, 2, 3, 0, 1}, {-1, 3, 0, 1, 2}};
    for (int e = 0; e < 4; ++e)
        for (int dir = -1; dir <= 3; ++dir)
            EXPECT_EQ(PathExit(e, dir), want[e][dir + 1]) << "entry " << e << " dir " << dir;
}

TEST(Track, NeighbourAcrossEachSide) {
    const struct {
        int side, dx, dy, entry;
    } cases[] = {{0, 1, 0, 2}, {1, 0, 1, 3}, {2, -1, 0, 0}, {3, 0, -1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StepX(c.side), c.dx) << c.side;
        EXPECT_EQ(StepY(c.side), c.dy) << c.side;
        EXPECT_EQ(Opposite(c.side), c.entry) << c.side;
    }
}

TEST(Track, OfferedPathsFollowTheCellsRotation) {
    // One row per side of the unrotated cell: east 11, south 12 then 13, west none, north 14.
    CellRec cell;
    cell.PathType[0][0] = 11;
    cell.PathType[1][0] = 12;
    cell.PathType[1][1] = 13;
    cell.PathType[3][0] = 14;
    // [rot][board entry side]: the first path offered.
    const int16_t first[4][4] = {{11, 12, 0, 14}, {14, 11, 12, 0}, {0, 14, 11, 12}, {12, 0, 14, 11}};
    for (int rot = 0; rot < 4; ++rot)
        for (int e = 0; e < 4; ++e) {
            const PathRow& row = OfferedPaths(cell, rot, e);
            EXPECT_EQ(row[0], first[rot][e]) << "rot " << rot << " entry " << e;
            EXPECT_EQ(row[1], row[0] == 12 ? 13 : 0) << "rot " << rot << " entry " << e;
            EXPECT_EQ(BoardSide(CellSide(e, rot), rot), e) << "rot " << rot << " entry " << e;
        }
}

TEST(Track, TurntablePassage) {
    // [state][entry]: a table set east-west stops a vehicle from north or south, and the
    // other way round; one with no state set lets everything through.
    const bool lets[3][4] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true}};
    for (int32_t state = 0; state < 3; ++state)
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(TurntableLets(state, e), lets[state][e]) << "state " << state << " entry " << e;
}

TEST(Track, PixelToBoxAtTheEdgesOfBoxes) {
    EXPECT_EQ(BoxToPixelX(0), 20);
    EXPECT_EQ(BoxToPixelX(1), 101);
    EXPECT_EQ(BoxToPixelY(0), 10);
    EXPECT_EQ(BoxToPixelY(1), 91);
    // Three boxes in play each way: pixels 79 and 80 into a box stay in it, 81 and 82 are the
    // next box, or nothing past the last one.
    const int count = 3;
    for (int b = 0; b < count; ++b)
        for (int off : {0, 79, 80, 81, 82}) {
            const int want = off < 81 ? b : b + 1 < count ? b + 1 : -1;
            EXPECT_EQ(PixelToBoxX(BoxToPixelX(b) + off, count), want) << "box " << b << " + " << off;
            EXPECT_EQ(PixelToBoxY(BoxToPixelY(b) + off, count), want) << "box " << b << " + " << off;
        }
    EXPECT_EQ(PixelToBoxX(19.9, count), -1) << "the frame";
    EXPECT_EQ(PixelToBoxY(9.9, count), -1) << "the frame";
    // Single precision: a hair before the edge already counts as the next box.
    EXPECT_EQ(PixelToBoxX(100.999, count), 0);
    EXPECT_EQ(PixelToBoxX(100.99999999, count), 1);
}

}  // namespace
}  // namespace ralvo
