/*
 * Tests the marsh hazard on the HazardTest fixture: CollapseMarsh under a vehicle on a path's
 * collapse dot, the internal errors on inconsistent marsh data, a redraw on that dot, and a whole
 * run that sinks the track, followed by a second run that crashes on it. After a collapse the box
 * refers to another cell record, whose path table has lost the sunk paths, and its BoxAttr takes
 * the matching collapse mask, while the record of the original cell type is left unchanged. A fall
 * picture is drawn at the variant's offset, and sounds are counted from the platform log.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "hazard_fixture.h"

namespace ralvo::testing {
namespace {

// Fixture adding a helper that places a marsh cell at box (3, 2) and collapses it, and an accessor
// for the cell record that box refers to.
class Marsh : public HazardTest {
public:
    // The vehicle on the collapse dot of `path`, entered through `entry` into box (3, 2).
    void Collapse(int16_t cell, int16_t rot, int16_t entry, int16_t path) {
        Put(3, 2, cell, rot);
        g.run.CurBoxX = 3;
        g.run.CurBoxY = 2;
        g.run.CurEntDir = entry;
        g.run.CurPathId = path;
        g.run.CurRunDot = 60;
        CollapseMarsh(g);
    }
    // Reads through the box's current Cell index, so after a collapse it returns the record the
    // box now refers to, not the shared record of the original cell type.
    const CellRec& Copy() const { return g.tables.CellDim[g.board.WorkGame.Box[3][2].Cell]; }
};

// Each case checks the collapse variant chosen, the first two alternatives left on each side, that
// the vehicle keeps its path, that the shared record keeps its marsh track, and the fall colour.
// Entering from the east gives the same variant 1 as from the west, while the quarter-turned cell
// gives variant 2. Seven collapses must give seven splashes.
TEST_F(Marsh, EachWayThroughAMarshSinksItsOwnPart) {
    const struct {
        const char* what;
        int16_t cell, rot, entry, path;
        int variant;
        int16_t expect[4][2];  // the first two alternatives of each side afterwards
    } cases[] = {
        {"straight east-west", kCMarshEW, 0, 2, kPMarshStraight, 1, {{10, 0}, {0, 0}, {10, 0}, {0, 0}}},
        {"the same entered from the east", kCMarshEW, 0, 0, kPMarshStraight, 1, {{10, 0}, {0, 0}, {10, 0}, {0, 0}}},
        {"straight turned a quarter", kCMarshEW, 1, 3, kPMarshStraight, 2, {{10, 0}, {0, 0}, {10, 0}, {0, 0}}},
        {"crossing: both straights", kCMarshCross, 0, 2, kPMarshStraight, 0, {{10, 0}, {10, 0}, {10, 0}, {10, 0}}},
        // The north-east corner (variant 6) breaks 16 from side 3 and 15 from side 0; the
        // south-east corner's curves (16 from side 0, 15 from side 1) stay.
        {"curve 15 from the east", kCMarshCorner, 0, 0, kPMarshCurve15, 6, {{11, 16}, {15, 0}, {0, 0}, {12, 0}}},
        {"curve 16 from the north", kCMarshCorner, 0, 3, kPMarshCurve16, 6, {{11, 16}, {15, 0}, {0, 0}, {12, 0}}},
        {"curve 16 twin from the east", kCMarshCorner, 0, 0, kPMarshCurve16 + 18, 3,
         {{15, 12}, {11, 0}, {0, 0}, {16, 0}}},
    };
    for (const auto& c : cases) {
        Collapse(c.cell, c.rot, c.entry, c.path);
        EXPECT_EQ(g.board.WorkGame.Box[3][2].BoxAttr, g.tables.CollapseMask[c.variant]) << c.what;
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 2; ++j) EXPECT_EQ(Copy().PathType[k][j], c.expect[k][j]) << c.what << " " << k << j;
        EXPECT_EQ(g.run.CurPathId, c.path) << "the vehicle finishes on its intact path";
        EXPECT_EQ(g.tables.CellDim[c.cell].PathType[0][0], c.cell == kCMarshCorner ? kPMarshCurve15 : kPMarshStraight)
            << "other boxes keep their marsh track";
        // The pixel 20 across and 20 down from the variant's offset point inside the box must
        // carry the fall colour.
        const int px = BoxToPixelX(3) + g.tables.CollapseOffset[c.variant].PointX + 20;
        const int py = BoxToPixelY(2) + g.tables.CollapseOffset[c.variant].PointY + 20;
        EXPECT_EQ(BasePixel(px, py), FallColour(c.variant)) << c.what;
    }
    EXPECT_EQ(CountLog("Splash.wav"), 7);
}

// A marsh straight on a cell without marsh bits and a collapse dot on an ordinary path each end
// the program with their own numbered internal error, which must appear in the log exactly once.
TEST_F(Marsh, WrongMarshDataIsAnInternalError) {
    const struct {
        int16_t cell, path;
        const char* message;
    } cases[] = {
        {kCStraight, kPMarshStraight, "内部ロジックエラー 171"},  // a marsh straight without marsh bits
        {kCMarshEW, kPStraight, "内部ロジックエラー 173"},        // a collapse dot on an ordinary path
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Collapse(c.cell, 0, 2, c.path), ProgramEnded);
        EXPECT_EQ(CountLog(c.message), 1);
    }
}

// Running the collapse dot again after a collapse replays the splash (two in all), but leaves the
// box's Cell index, NextNumCellDim and the copied path table as they were.
TEST_F(Marsh, ARedrawOnTheCollapseDotOnlyReplaysTheSplash) {
    Collapse(kCMarshEW, 0, 2, kPMarshStraight);
    const CellRec copy = Copy();
    const int16_t cell = g.board.WorkGame.Box[3][2].Cell;
    const int16_t next = g.tables.NextNumCellDim;
    int16_t result = kRunGoOn;
    RunDot(g, 0, result);
    EXPECT_EQ(CountLog("Splash.wav"), 2);
    EXPECT_EQ(g.board.WorkGame.Box[3][2].Cell, cell);
    EXPECT_EQ(g.tables.NextNumCellDim, next);
    // memcmp compares the whole PathType array byte for byte against the copy taken before the
    // redraw.
    EXPECT_EQ(std::memcmp(&Copy().PathType, &copy.PathType, sizeof copy.PathType), 0);
}

// The first run moves step by step from box (2, 2) through the marsh until it reaches box 4,
// sinking the straight it used; the second run comes back through the same box and takes that
// broken path.
TEST_F(Marsh, TheTrackSinksBehindTheVehicleAndALaterRunCrashesThere) {
    // The vehicle runs west to east through the marsh at full speed and on into (4, 2).
    g.tables.SpeedParam[0][2] = 4;
    Put(3, 2, kCMarshEW);
    Put(4, 2, kCStraight);
    Put(5, 2, kCStraight);
    g.run.CurBoxX = 2;
    g.run.CurBoxY = 2;
    Put(2, 2, kCStraight);
    g.run.CurEntDir = 2;
    g.run.CurPathId = kPStraight;
    g.run.CurRunDot = 79;
    while (g.run.CurBoxX != 4 && g.run.GameMode == kModeRunning) MoveStep(g);
    // The loop also stops if the run ends, so this assertion separates a crossing from an early
    // end.
    ASSERT_EQ(g.run.GameMode, kModeRunning) << "the first run crosses the marsh";
    EXPECT_EQ(CountLog("Splash.wav"), 1);
    // By now the marsh box's record offers the broken straight as the first path from side 0.
    EXPECT_EQ(g.tables.CellDim[g.board.WorkGame.Box[3][2].Cell].PathType[0][0], kPBrokenStraight);

    // Later the vehicle comes back from the east: it takes the broken path and crashes.
    g.run.CurBoxX = 4;
    // Entry side 0 is the east side, so the return run enters the marsh box from (4, 2).
    g.run.CurEntDir = 0;
    g.run.CurRunDot = 79;
    while (g.run.GameMode == kModeRunning) MoveStep(g);
    // The crash happens in the marsh box on the broken path, with one crash sound, and LastRunEnd
    // records a marsh end.
    EXPECT_EQ(g.run.CurBoxX, 3);
    EXPECT_EQ(g.run.CurPathId, kPBrokenStraight);
    EXPECT_EQ(CountLog("Crash.wav"), 1);
    EXPECT_EQ(g.run.LastRunEnd, RunEnd::Marsh);
}

}  // namespace
}  // namespace ralvo::testing
