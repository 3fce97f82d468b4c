#include <gtest/gtest.h>

#include "hazard_fixture.h"
#include "hazards/track_edits.h"

namespace ralvo::testing {
namespace {

class Damage : public HazardTest {
public:
    // A bomb on point p of box (x, y), as the plane drops it.
    void Hit(int x, int y, int p) {
        g.hazards.CurFlyX = static_cast<int16_t>(x);
        g.hazards.CurFlyY = static_cast<int16_t>(y);
        BombHit(g, 3, p);
    }
    const CellRec& CellAt(int x, int y) const { return g.tables.CellDim[g.board.WorkGame.Box[x][y].Cell]; }
};

TEST_F(Damage, AnEdgeHitCutsBothBoxesAtTheirSharedEdge) {
    Put(2, 2, kCStraight);
    Put(3, 2, kCStraight);
    Hit(2, 2, 0);
    // (2, 2) lost its east side: nothing starts there, and the run from the west now
    // ends at path 1's dead-end twin. (3, 2) lost its west side likewise.
    EXPECT_EQ(g.board.WorkGame.Box[2][2].BoxAttr, 1 << 18);
    EXPECT_EQ(g.board.WorkGame.Box[3][2].BoxAttr, 1 << 20);
    EXPECT_EQ(CellAt(2, 2).PathType[0][0], 0);
    EXPECT_EQ(CellAt(2, 2).PathType[2][0], kPStraight + 18);
    EXPECT_EQ(CellAt(3, 2).PathType[2][0], 0);
    EXPECT_EQ(CellAt(3, 2).PathType[0][0], kPStraight + 18);
    EXPECT_NE(g.board.WorkGame.Box[2][2].Cell, g.board.WorkGame.Box[3][2].Cell) << "each box has its own copy";

    Put(7, 2, kCStraight);  // the board's right border: only the hit box is cut
    const int16_t copiesBefore = g.tables.NextNumCellDim;
    Hit(7, 2, 0);
    EXPECT_EQ(g.tables.NextNumCellDim, copiesBefore + 1);
    EXPECT_EQ(CellAt(7, 2).PathType[0][0], 0);
}

TEST_F(Damage, RotatedCellsAreCutAtTheBoardSide) {
    // The straight turned a quarter runs north-south; a hit on its south edge (point 1)
    // cuts the cell's own side 0.
    Put(2, 2, kCStraight, 1);
    Hit(2, 2, 1);
    EXPECT_EQ(CellAt(2, 2).PathType[0][0], 0);
    EXPECT_EQ(CellAt(2, 2).PathType[2][0], kPStraight + 18);
}

TEST_F(Damage, InnerCentreAndCornerPointsBreakTheirOwnPaths) {
    // kCAllPaths lists paths 1, 4, 5, 14 on every side.
    const struct {
        const char* what;
        int16_t rot;
        int point;
        int16_t expect[4][4];
    } cases[] = {
        // Point 4 lies between east and south; with Rot 1 those are the cell's sides 3 and 0:
        // side 3 breaks by BreakInnerA (5 -> 12), side 0 by BreakInnerB (4 -> 11).
        {"inner, Rot 1", 1, 4, {{1, 11, 5, 14}, {1, 4, 5, 14}, {1, 4, 5, 14}, {1, 4, 12, 14}}},
        {"inner, Rot 0", 0, 6, {{1, 4, 5, 14}, {1, 4, 5, 14}, {1, 4, 12, 14}, {1, 11, 5, 14}}},
        {"centre", 0, 12, {{10, 4, 5, 10}, {10, 4, 5, 10}, {10, 4, 5, 10}, {10, 4, 5, 10}}},
        {"corner", 0, 8, {{1, 4, 5, 14}, {1, 4, 5, 14}, {1, 4, 5, 14}, {1, 4, 5, 14}}},
    };
    for (const auto& c : cases) {
        g.tables.CellDim[kCAllPaths].Cellattr = kAttrTurntable | kAttrWarpA | kAttrWarpB | kAttrMarshEW | kAttrMarshNS |
                                         kAttrMarker;
        Put(2, 2, kCAllPaths, c.rot);
        Hit(2, 2, c.point);
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(CellAt(2, 2).PathType[k][j], c.expect[k][j]) << c.what << k << j;
        EXPECT_EQ(CellAt(2, 2).Cellattr, c.point == 12 ? int16_t{kAttrMarker} : g.tables.CellDim[kCAllPaths].Cellattr) << c.what;
        EXPECT_EQ(g.board.WorkGame.Box[2][2].BoxAttr, g.tables.BombMask[c.point]);
    }
}

TEST_F(Damage, ACutNextToTheVehicleCrashesItOrTurnsItsPathIntoTheDeadEnd) {
    // The vehicle is in (3, 2); the bomb hits (2, 2) at its east edge, so the vehicle's
    // box loses its west side (2).
    const struct {
        const char* what;
        int16_t entry, dot;
        bool crash;
        int16_t path;
    } cases[] = {
        {"came in through the cut side, dot 3", 2, 3, true, kPStraight},
        {"came in through the cut side, dot 5", 2, 5, false, kPStraight},
        {"leaves through it, 6 dots left", 0, 75, false, kPStraight + 18},
        {"leaves through it, 5 dots left", 0, 76, true, kPStraight},
    };
    for (const auto& c : cases) {
        Put(2, 2, kCStraight);
        Put(3, 2, kCStraight);
        g.run.GameMode = kModeRunning;
        g.run.CurBoxX = 3;
        g.run.CurBoxY = 2;
        g.run.CurEntDir = c.entry;
        g.run.CurPathId = kPStraight;
        g.run.CurRunDot = c.dot;
        const int crashes = CountLog("Crash.wav");
        g.run.LastRunEnd = RunEnd::None;
        Hit(2, 2, 0);
        EXPECT_EQ(CountLog("Crash.wav") - crashes, c.crash ? 1 : 0) << c.what;
        EXPECT_EQ(g.run.LastRunEnd == RunEnd::Bomb, c.crash) << c.what;
        EXPECT_EQ(g.run.CurPathId, c.path) << c.what;
    }
}

TEST_F(Damage, AVehicleDiagonallyNextToTheHitIsNotTouched) {
    Put(2, 2, kCStraight);
    Put(3, 3, kCStraight);
    g.run.CurBoxX = 3;
    g.run.CurBoxY = 3;
    g.run.CurEntDir = 2;
    g.run.CurPathId = kPStraight;
    g.run.CurRunDot = 1;
    Hit(2, 2, 0);
    Hit(2, 2, 8);
    EXPECT_EQ(g.run.GameMode, kModeRunning);
    EXPECT_EQ(g.run.CurPathId, kPStraight);
}

TEST(TrackEdits, DeadEndTwinsAndBrokenPaths) {
    const struct {
        int id;
        TwinResult twin;
        int16_t innerA, innerB, centre;
    } cases[] = {
        {1, {19, 0}, 1, 1, 10},    {4, {22, 0}, 4, 11, 4},    {5, {23, 0}, 12, 5, 5},   {9, {27, 0}, 9, 9, 10},
        {10, {0, 120}, 10, 10, 10}, {12, {0, 120}, 12, 12, 12}, {13, {0, 122}, 13, 13, 13}, {14, {32, 0}, 14, 14, 10},
        {15, {33, 0}, 15, 11, 15}, {16, {34, 0}, 12, 16, 16}, {17, {35, 0}, 17, 17, 10}, {18, {0, 120}, 18, 18, 10},
        {23, {0, 121}, 12, 23, 23}, {36, {0, 121}, 36, 36, 10}, {0, {0, 122}, 0, 0, 0},      {-3, {0, 122}, -3, -3, -3},
    };
    for (const auto& c : cases) {
        const TwinResult t = DeadEndTwin(c.id);
        EXPECT_EQ(t.id, c.twin.id) << c.id;
        EXPECT_EQ(t.detail, c.twin.detail) << c.id;
        EXPECT_EQ(BreakInnerA(c.id), c.innerA) << c.id;
        EXPECT_EQ(BreakInnerB(c.id), c.innerB) << c.id;
        EXPECT_EQ(BreakCentre(c.id), c.centre) << c.id;
    }
}

TEST_F(Damage, CuttingAPathThatHasNoTwinIsAnInternalError) {
    // A broken path given an exit by a faulty data set: its exit cannot become a dead end.
    const struct {
        int16_t path;
        const char* message;
    } cases[] = {{kPBrokenStraight, "内部ロジックエラー 120"}, {13, "内部ロジックエラー 122"}};
    for (const auto& c : cases) {
        g.tables.PathDim[c.path] = MakePath(c.path, 2, 81);
        g.tables.CellDim[kCAllPaths] = MakeCell(kCAllPaths, 0, {{2, 0, c.path}});
        Put(2, 2, kCAllPaths);
        EXPECT_THROW(Hit(2, 2, 0), ProgramEnded) << c.message;
        EXPECT_EQ(CountLog(c.message), 1);
    }
}

}  // namespace
}  // namespace ralvo::testing
