/*
 * Tests for how the next cell is offered and drawn. GenerateNextCell takes uniform values from
 * g.rng: a first value picks the cell by the weights given to SetDice, a second picks the
 * rotation, and a turntable takes a third value for its state. Each test copies the generator into
 * peek and draws the same values to predict the offer. Comparing the next value of both afterwards
 * shows how many values GenerateNextCell used. DrawNextCell shows the offer in NextPic, choosing
 * the picture frame from the rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game_fixture.h"

namespace ralvo::testing {
namespace {

using NextCell = GameTest;

// What the offer must be for the next uniform values of a copy of the generator.
struct Expected {
    int r;
    int16_t rot;
    int draws;
};

TEST_F(NextCell, WeightedDrawRotationAndDrawOrder) {
    // The weights total 8, so r = floor(u * 8) + 1 runs from 1 to 8. Values 1 to 5 fall in cell
    // 2's weight of 5 and 6 to 8 in cell 4's weight of 3. For example u = 0.6 gives r = 5, so cell
    // 2, and u = 0.7 gives r = 6, so cell 4.
    SetDice(g, {0, 5, 0, 3});
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        Rng peek = g.rng;
        const int r = static_cast<int>(std::floor(peek.Uniform() * 8)) + 1;
        // The expected rotation is taken from the value narrowed to float, so a value near a
        // quarter boundary is predicted the same way the test requires.
        const auto rot = static_cast<int16_t>(std::floor(static_cast<float>(peek.Uniform()) * 4.0f));
        GenerateNextCell(g);
        EXPECT_EQ(g.run.NextCid, r <= 5 ? 2 : 4) << "r=" << r;
        EXPECT_EQ(g.run.NextRot, rot);
        EXPECT_EQ(g.run.NextBoxAttr, 0);
        // Neither cell is a turntable: exactly two values were used.
        EXPECT_EQ(g.rng.Uniform(), peek.Uniform());
        seen.insert(r);
    }
    // All 400 draws together must reach every r from 1 to 8.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(NextCell, TurntableStateFollowsTheRotationsParity) {
    // Only the last cell, the turntable, has a weight, so every draw offers a turntable.
    std::vector<int16_t> w(kCTurntable, 0);
    w[kCTurntable - 1] = 1;
    SetDice(g, w);
    int withState = 0;
    for (int i = 0; i < 400; ++i) {
        Rng peek = g.rng;
        peek.Uniform();
        const auto rot = static_cast<int16_t>(std::floor(static_cast<float>(peek.Uniform()) * 4.0f));
        const int a = static_cast<int>(std::floor(peek.Uniform() * 2));
        GenerateNextCell(g);
        ASSERT_EQ(g.run.NextCid, kCTurntable);
        // A third value below 0.5 gives no state. Otherwise an even rotation gives state 1 and an
        // odd one state 2.
        const int32_t want = a == 0 ? 0 : (rot % 2 == 0 ? 1 : 2);
        EXPECT_EQ(g.run.NextBoxAttr, want) << "rot " << rot;
        EXPECT_EQ(g.rng.Uniform(), peek.Uniform()) << "three values used";
        withState += a;
        // The disc in the panel shows the state.
        EXPECT_EQ(g.screen.NextPic.At(2 + 40, BoxToPixelY(4) + 40), DiscColour(g.run.NextBoxAttr));
    }
    // About half of the 400 draws should carry a state. The 150 to 250 bounds leave room for
    // chance.
    EXPECT_GT(withState, 150);
    EXPECT_LT(withState, 250);
}

TEST_F(NextCell, PictureFramesFollowTheRotation) {
    const struct {
        int frames;
        int16_t rot;
        int shown;
    } cases[] = {{4, 3, 3}, {2, 3, 1}, {2, 2, 0}, {1, 3, 0}};
    // The frame shown is the rotation modulo the number of frames. For example, rotation 3 with 2
    // frames shows frame 1, and any rotation with 1 frame shows frame 0.
    for (const auto& c : cases) {
        g.screen.Fig.CellPic[kCStraight] = Strip(81, 81, c.frames, [](int f) { return CellColour(kCStraight, f); });
        g.run.NextCid = kCStraight;
        g.run.NextRot = c.rot;
        DrawNextCell(g);
        // (2, 334) is the top-left of the offer's picture in the panel. The second check is 80
        // pixels further, near its far corner.
        EXPECT_EQ(g.screen.NextPic.At(2, 334), CellColour(kCStraight, c.shown)) << c.frames << " frames, rot " << c.rot;
        EXPECT_EQ(g.screen.NextPic.At(2 + 80, 334 + 80), CellColour(kCStraight, c.shown));
    }
}

TEST_F(NextCell, AllZeroWeightsStopWithTheCellNumberError) {
    SetDice(g, {0, 0});  // offers cell 3, which does not exist
    // The error names the cell number it reached and ends the program with ProgramEnded.
    EXPECT_THROW(GenerateNextCell(g), ProgramEnded);
    EXPECT_TRUE(p.LogHas("text=\"セル番号エラー 3\""));
}

}  // namespace
}  // namespace ralvo::testing
