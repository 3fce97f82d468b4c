/*
 * Tests the scoring display and the stage-score count-up on a headless game fixture. GlyphAt
 * samples one pixel per digit slot of NextPic and reads a glyph index from its colour. Shown
 * gathers the four slots left to right, and the tests compare them with what ShowNumber and
 * ShowScores drew. CountingPlatform hooks Sleep to record the stage and total scores at every wait
 * of TransferStageScore, so the size of each count-up portion can be worked out from consecutive
 * snapshots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace ralvo::testing {
namespace {

// The glyph shown at digit position i (1 = rightmost) of counter line `line`.
int GlyphAt(const Game& g, int line, int i) {
    // Slots are 18 pixels apart: position 4 (leftmost) samples x = 0 * 18 + 19 = 19, and position
    // 1 samples x = 3 * 18 + 19 = 73.
    const int x = (4 - i) * 18 + 10 + 9;
    const int y = BoxToPixelY(line - 1) + 27 + 4 + 13;
    const Rgb c = g.screen.NextPic.At(x, y);
    // Any pixel whose upper colour bytes don't match the glyph pattern reads as -1, so a missing
    // or wrong glyph fails the comparison instead of passing as a digit.
    if ((c >> 16) != 7 || ((c >> 8) & 0xff) != 200) return -1;
    return static_cast<int>(c & 0xff);
}

// Glyphs from left to right; 10 = minus, 11 = blank.
std::vector<int> Shown(const Game& g, int line) {
    // Slot 4 comes first so the vector reads in the same order as the screen.
    return {GlyphAt(g, line, 4), GlyphAt(g, line, 3), GlyphAt(g, line, 2), GlyphAt(g, line, 1)};
}

using ScoringTest = GameTest;

// The cases pin the layout. A minus goes in the slot just left of the digits and is dropped when
// four digits fill the field. Only the four lowest digits are kept, with inner zeros shown (40005
// gives 0005). INT32_MIN shows the low digits of its magnitude 2147483648.
TEST_F(ScoringTest, ShowNumberGlyphs) {
    constexpr int B = 11, M = 10;
    const struct {
        int32_t value;
        std::vector<int> glyphs;
    } cases[] = {
        {-35, {B, M, 3, 5}},
        {0, {B, B, B, 0}},
        {7, {B, B, B, 7}},
        {100, {B, 1, 0, 0}},
        {-5, {B, B, M, 5}},
        {-999, {M, 9, 9, 9}},
        {-1234, {1, 2, 3, 4}},       // four digits leave no room for the sign
        {12345, {2, 3, 4, 5}},       // only the four lowest digits
        {40005, {0, 0, 0, 5}},
        {INT32_MIN, {3, 6, 4, 8}},   // 2147483648
        {INT32_MAX, {3, 6, 4, 7}},
    };
    for (const auto& c : cases) {
        // Each value is drawn on all three counter lines, so the line number must change only
        // where the counter is drawn, never which glyphs appear.
        for (int16_t line = 1; line <= 3; ++line) {
            ShowNumber(g, line, c.value);
            EXPECT_EQ(Shown(g, line), c.glyphs) << "value " << c.value << " line " << line;
        }
    }
}

TEST_F(ScoringTest, ShowScoresDrawsTheThreeCountersAndRefreshes) {
    g.run.ScoreGoing = -35;
    g.run.ScoreTotal = 120;
    g.run.TimeOutCount = 9;
    const int before = p.RefreshCount(kNextPic);
    ShowScores(g);
    EXPECT_EQ(Shown(g, 1), (std::vector<int>{11, 10, 3, 5}));
    EXPECT_EQ(Shown(g, 2), (std::vector<int>{11, 1, 2, 0}));
    EXPECT_EQ(Shown(g, 3), (std::vector<int>{11, 11, 11, 9}));
    // All three counters together cost exactly one NextPic refresh.
    EXPECT_EQ(p.RefreshCount(kNextPic), before + 1);
}

// Records the stage score at every wait of the count-up.
class CountingPlatform : public HeadlessPlatform {
public:
    // The snapshot is taken before delegating, so each step holds the scores as they stand while
    // that wait happens. Nothing is recorded until game is set.
    void Sleep(int ms) override {
        if (game) steps.push_back({game->run.ScoreGoing, game->run.ScoreTotal, ms});
        HeadlessPlatform::Sleep(ms);
    }
    struct Step {
        int32_t going, total;
        int ms;
    };
    // Stays null until the test has built the game, so sleeps during construction are not
    // recorded.
    Game* game = nullptr;
    std::vector<Step> steps;
};

// The expected portions follow going / 20 truncated, but never less than 1, with a smaller last
// portion for any remainder: 45 gives 22 x 2 + 1, 41 gives 20 x 2 + 1, 7 gives seven 1s, and 0
// gives no wait at all.
TEST(ScoringCountUp, PortionsOfOneTwentieth) {
    const struct {
        int32_t going;
        std::vector<int32_t> portions;
    } cases[] = {
        {45, [] { std::vector<int32_t> v(22, 2); v.push_back(1); return v; }()},
        {7, std::vector<int32_t>(7, 1)},
        {40, std::vector<int32_t>(20, 2)},
        {41, [] { std::vector<int32_t> v(20, 2); v.push_back(1); return v; }()},
        {0, {}},
    };
    for (const auto& c : cases) {
        CountingPlatform p;
        ShellGame g(p);
        MakeFigures(g.screen.Fig);
        g.screen.NextPic.Reset(84, 506);
        p.game = &g;
        g.run.ScoreGoing = c.going;
        g.run.ScoreTotal = 1000;
        g.run.ClearCount = 2;
        TransferStageScore(g);
        std::vector<int32_t> portions;
        int32_t before = c.going;
        for (const auto& s : p.steps) {
            EXPECT_EQ(s.ms, 100);
            // The sum stays at its starting value at every wait, so points move from the stage
            // score to the total without being lost or doubled.
            EXPECT_EQ(s.going + s.total, c.going + 1000);  // each portion is shown before its wait
            // A portion is the drop in the stage score between consecutive waits, starting from
            // the initial stage score.
            portions.push_back(before - s.going);
            before = s.going;
        }
        EXPECT_EQ(portions, c.portions) << "stage score " << c.going;
        EXPECT_EQ(g.run.ScoreGoing, 0);
        EXPECT_EQ(g.run.ScoreTotal, 1000 + c.going);
        EXPECT_EQ(g.run.ClearCount, 3) << "a stage cleared with 0 still counts";
    }
}

}  // namespace
}  // namespace ralvo::testing
