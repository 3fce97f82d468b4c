/*
 * Checks the tables FillBuiltInTables writes into a game. These are the FlyStep rows for steps 0
 * to 80, where only the twelve listed rows hold nonzero values, plus thirteen bomb masks with
 * their points and seven collapse masks with their offsets. The masks must not share any bit.
 * Together they must leave bits 0 to 10 and bit 31 unused.
 */
#include "data/tables.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

TEST(BuiltInTables, Content) {
    HeadlessPlatform p;
    ShellGame g(p);
    FillBuiltInTables(g.tables);
    // DropCheck, DropNew, BombFrame, BombKeep, PointDiag1, PointDiag2, PointMid1, PointMid2.
    const std::map<int, std::array<int16_t, 8>> rows = {
        {3, {-1, -1, 0, -1, 10, 11, 3, 3}},  {9, {-1, 0, 1, -1, 10, 11, 3, 3}},  {15, {-1, 0, 2, 0, 10, 11, 3, 3}},
        {23, {-1, -1, 0, -1, 6, 7, 7, 6}},   {29, {-1, 0, 1, -1, 6, 7, 7, 6}},   {35, {-1, 0, 2, 0, 6, 7, 7, 6}},
        {43, {-1, -1, 0, -1, 12, 12, 2, 0}}, {49, {-1, 0, 1, -1, 12, 12, 2, 0}}, {55, {-1, 0, 2, 0, 12, 12, 2, 0}},
        {63, {-1, -1, 0, -1, 4, 5, 5, 4}},   {69, {-1, 0, 1, -1, 4, 5, 5, 4}},   {75, {-1, 0, 2, 0, 4, 5, 5, 4}},
    };
    // Steps 0 to 80 are all checked. Any step not listed in rows must hold eight zeros.
    for (int s = 0; s <= 80; ++s) {
        const FlyStepRec& r = g.tables.FlyStep[s];
        const std::array<int16_t, 8> got = {r.DropCheck, r.DropNew,    r.BombFrame, r.BombKeep,
                                            r.PointDiag1, r.PointDiag2, r.PointMid1, r.PointMid2};
        const auto it = rows.find(s);
        const std::array<int16_t, 8> want = it == rows.end() ? std::array<int16_t, 8>{} : it->second;
        EXPECT_EQ(got, want) << "FlyStep(" << s << ")";
    }
    const int points[13][2] = {{80, 40}, {40, 80}, {0, 40}, {40, 0}, {60, 60}, {20, 60}, {20, 20},
                               {60, 20}, {80, 80}, {0, 80}, {0, 0},  {80, 0},  {40, 40}};
    for (int i = 0; i < 13; ++i) {
        // Bomb mask i is bit 18 + i, so mask 12 is bit 30, 1073741824.
        EXPECT_EQ(g.tables.BombMask[i], int64_t{262144} << i) << i;
        EXPECT_EQ(g.tables.BombPoint[i].PointX, points[i][0]) << i;
        EXPECT_EQ(g.tables.BombPoint[i].PointY, points[i][1]) << i;
    }
    EXPECT_EQ(g.tables.BombMask[12], 1073741824);
    const int offsets[7][2] = {{22, 22}, {22, 22}, {22, 22}, {35, 35}, {6, 35}, {6, 6}, {35, 6}};
    for (int v = 0; v < 7; ++v) {
        // Collapse mask v is bit 11 + v, so mask 6 is bit 17, 131072.
        EXPECT_EQ(g.tables.CollapseMask[v], 2048 << v) << v;
        EXPECT_EQ(g.tables.CollapseOffset[v].PointX, offsets[v][0]) << v;
        EXPECT_EQ(g.tables.CollapseOffset[v].PointY, offsets[v][1]) << v;
    }
    EXPECT_EQ(g.tables.CollapseMask[6], 131072);
    int32_t seen = 0;
    // seen gathers every mask in turn, and each new mask must share no bit with those before it.
    // Together the masks cover bits 11 to 30.
    for (int32_t m : g.tables.BombMask) { EXPECT_EQ(seen & m, 0); seen |= m; }
    for (int32_t m : g.tables.CollapseMask) { EXPECT_EQ(seen & m, 0); seen |= m; }
    EXPECT_EQ(seen & 0x7ff, 0) << "bits 0..10 stay free for the cell's own attributes";
    // As an int32, seen is negative only when bit 31 is set.
    EXPECT_GE(seen, 0) << "bit 31 is never used";
}

}  // namespace
}  // namespace ralvo
