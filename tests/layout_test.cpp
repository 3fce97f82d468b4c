/*
 * Tests window layout and the screen-size menu on a ShellGame over a headless platform. The
 * fixture fills a synthetic figure, sets four screen-size rows (pixel width, pixel height, boxes
 * across, boxes down, then four further values) and points the settings and debug files into a
 * scratch folder. LayoutWindow is checked for board and picture sizes, client size, reset
 * counters, title position and the step-down to a size the display holds. OpenSizeMenu is checked
 * for captions, greying, ticks and hidden spare items, and MenuSize_Click for ending the game,
 * saving and laying out again.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "render/layout.h"
#include "render_support.h"
#include "shell/commands.h"
#include "shell/shell_game.h"

namespace ralvo {
namespace {

// Box b starts 20 + 81 * b pixels across, so box 8 starts at 20 + 648 = 668 and box -1 at -61; as
// a static_assert this needs BoxToPixelX to be constexpr.
static_assert(BoxToPixelX(0) == 20 && BoxToPixelX(1) == 101 && BoxToPixelX(8) == 668 && BoxToPixelX(-1) == -61);
// Rows start at 10 + 81 * b, so row 4 starts at 10 + 324 = 334.
static_assert(BoxToPixelY(0) == 10 && BoxToPixelY(4) == 334 && BoxToPixelY(6) == 496);

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        testing::FillSyntheticFigure(g.screen.Fig);
        g.tables.ScreenSizeLine = 4;
        g.tables.ScreenSize[0] = {640, 480, 6, 5, 100, 100, 100, 100};
        g.tables.ScreenSize[1] = {800, 600, 8, 6, 100, 100, 100, 100};
        g.tables.ScreenSize[2] = {1024, 768, 10, 8, 100, 100, 100, 100};
        g.tables.ScreenSize[3] = {1280, 1024, 13, 11, 100, 100, 100, 100};
        // dir.File("") yields the scratch folder itself, used as AppDir.
        g.files.AppDir = dir.File("");
        g.files.IniFileName = dir.File("Ralvo.INI");
        g.files.DbgFileName = dir.File("Ralvo.DBG");
    }
    testing::ScratchDir dir;
    HeadlessPlatform p;
    ShellGame g{p};
};

// Row 1 is 8 x 6 boxes: the base picture is 20 + 8 * 81 + 20 = 688 wide and 10 + 6 * 81 + 10 = 506
// high, and the 84-wide next picture beside it makes the client 772 x 506.
TEST_F(LayoutTest, EightBySixBoard) {
    g.options.OptScreen = 1;
    // Nonzero score and timeout values let the test see that the layout zeroes them.
    g.run.ScoreTotal = 5;
    g.run.ScoreGoing = -7;
    g.run.TimeOutCount = 9;
    LayoutWindow(g);
    EXPECT_EQ(g.board.MaxBoxX, 8);
    EXPECT_EQ(g.board.MaxBoxY, 6);
    EXPECT_EQ(g.screen.BasePic.width(), 688);
    EXPECT_EQ(g.screen.BasePic.height(), 506);
    EXPECT_EQ(g.screen.NextPic.width(), 84);
    EXPECT_EQ(g.screen.NextPic.height(), 506);
    EXPECT_EQ(p.ClientSize(), std::make_pair(772, 506));
    EXPECT_EQ(g.run.ScoreTotal, 0);
    EXPECT_EQ(g.run.ScoreGoing, 0);
    EXPECT_EQ(g.run.TimeOutCount, 0);
    // Title centred in the client area: ((772 - 240) / 2 + 1, (506 - 120) / 2).
    EXPECT_TRUE(p.LogHas("title show x=267 y=193"));
    // The frame is drawn: top-left corner piece.
    EXPECT_EQ(g.screen.BasePic.At(0, 0), testing::FrameColour(testing::kNook, 0));
}

TEST_F(LayoutTest, TitleOnAnOddClientWidthRoundsToEven) {
    g.options.OptScreen = 3;  // 13 x 11: client 84 + 1093 = 1177 wide, 911 high
    LayoutWindow(g);
    // (1177 - 240) / 2 + 1 = 469.5 -> 470; (911 - 120) / 2 = 395.5 -> 396.
    EXPECT_TRUE(p.LogHas("title show x=470 y=396"));
}

// The layout lowers OptScreen to the largest row whose pixel size fits the display: 1279 x 1024 is
// one pixel too narrow for row 3 and gets row 2, 700 x 500 fits only row 0, and 600 x 400 fits
// nothing yet still ends on row 0.
TEST_F(LayoutTest, SizeStepsDownToWhatTheDisplayHolds) {
    const struct {
        int w, h, chosen, expected;
    } cases[] = {
        {1920, 1080, 3, 3}, {1280, 1024, 3, 3}, {1279, 1024, 3, 2}, {1280, 1000, 3, 2},
        {1000, 700, 3, 1},  {700, 500, 2, 0},   {600, 400, 3, 0},   {600, 400, 0, 0},
    };
    // The same game is laid out for every case, so only the display size and the chosen row are
    // set afresh each time.
    for (const auto& c : cases) {
        p.SetDisplaySize(c.w, c.h);
        g.options.OptScreen = c.chosen;
        LayoutWindow(g);
        EXPECT_EQ(g.options.OptScreen, c.expected) << c.w << "x" << c.h << " from " << c.chosen;
        EXPECT_EQ(g.board.MaxBoxX, g.tables.ScreenSize[c.expected][2]);
        EXPECT_EQ(g.board.MaxBoxY, g.tables.ScreenSize[c.expected][3]);
    }
    EXPECT_FALSE(dir.Exists("Ralvo.INI"));  // the reduced size is not saved
}

// A 1100 x 800 display fits rows 0 to 2 but not row 3 (1280 x 1024), so only row 3 is greyed; row
// 2 is in use and is the only one ticked. Captions join pixel and box sizes, and each item's state
// must also reach the platform's menu.
TEST_F(LayoutTest, SizeMenuCaptionsGreyingAndTick) {
    p.SetDisplaySize(1100, 800);
    g.options.OptScreen = 2;
    // A marker caption on the fifth item shows that OpenSizeMenu leaves that item's caption alone
    // when there is no fifth row.
    g.options.Menu[MenuSize4].caption = "untouched";
    OpenSizeMenu(g);
    const struct {
        int id;
        const char* caption;
        bool enabled, checked;
    } items[] = {
        {MenuSize0, "640 × 480  ( 6 × 5 )", true, false},
        {MenuSize1, "800 × 600  ( 8 × 6 )", true, false},
        {MenuSize2, "1024 × 768  ( 10 × 8 )", true, true},
        {MenuSize3, "1280 × 1024  ( 13 × 11 )", false, false},
    };
    for (const auto& it : items) {
        EXPECT_EQ(g.options.Menu[it.id].caption, it.caption);
        EXPECT_TRUE(g.options.Menu[it.id].visible);
        EXPECT_EQ(g.options.Menu[it.id].enabled, it.enabled) << it.caption;
        EXPECT_EQ(g.options.Menu[it.id].checked, it.checked) << it.caption;
        ASSERT_NE(p.MenuState(it.id), nullptr);
        EXPECT_EQ(p.MenuState(it.id)->caption, it.caption);
    }
    // The spare item is hidden rather than offering an empty caption and a 1 x 1 board.
    EXPECT_EQ(g.options.Menu[MenuSize4].caption, "untouched");
    EXPECT_FALSE(g.options.Menu[MenuSize4].visible);
    ASSERT_NE(p.MenuState(MenuSize4), nullptr);
    EXPECT_FALSE(p.MenuState(MenuSize4)->visible);
}

// An item is enabled when its row fits the display or is the row in use, and only the row in use
// is ticked.
TEST_F(LayoutTest, TheSizeInUseIsNeverGreyed) {
    const struct {
        int w, h, chosen;
    } cases[] = {
        {600, 400, 0},    // smaller than every size: row 0 in use anyway
        {1100, 800, 3},   // the display shrank under a size in use
    };
    for (const auto& c : cases) {
        p.SetDisplaySize(c.w, c.h);
        g.options.OptScreen = c.chosen;
        OpenSizeMenu(g);
        for (int i = 0; i < 4; ++i) {
            const bool fits = g.tables.ScreenSize[i][0] <= c.w && g.tables.ScreenSize[i][1] <= c.h;
            EXPECT_EQ(g.options.Menu[MenuSize0 + i].enabled, fits || i == c.chosen) << c.w << "x" << c.h << " row " << i;
            EXPECT_EQ(g.options.Menu[MenuSize0 + i].checked, i == c.chosen);
        }
    }
}

// With seven rows, the fifth item shows row 4 (2004 x 1500, 18 x 13), and rows 5 and 6 get no item
// at all.
TEST_F(LayoutTest, SizeMenuHasFiveItemsAtMost) {
    g.tables.ScreenSizeLine = 7;
    for (int i = 4; i < 7; ++i) g.tables.ScreenSize[i] = {static_cast<int16_t>(2000 + i), 1500, 18, 13};
    OpenSizeMenu(g);
    EXPECT_EQ(g.options.Menu[MenuSize4].caption, "2004 × 1500  ( 18 × 13 )");
    EXPECT_TRUE(g.options.Menu[MenuSize4].visible);
    EXPECT_EQ(g.options.Menu[MenuHelp].caption, "");  // the item after the last size item is not touched
}

// From a laid-out row 0 and a running game, choosing row 2 stops the run and its timer, sets
// OptScreen, lays out a 10 x 8 board with a client of 84 + (20 + 810 + 20) by 10 + 648 + 10, and
// writes Screen=2 to the settings file.
TEST_F(LayoutTest, ChoosingASizeEndsTheGameSavesAndLaysOut) {
    g.options.OptScreen = 0;
    LayoutWindow(g);
    g.run.GameMode = kModeRunning;
    g.run.MoveTimer_Enabled = kTrue;
    MenuSize_Click(g, 2);
    EXPECT_EQ(g.run.GameMode, kModeIdle);
    EXPECT_EQ(g.run.MoveTimer_Enabled, kFalse);
    EXPECT_EQ(g.options.OptScreen, 2);
    EXPECT_EQ(g.board.MaxBoxX, 10);
    EXPECT_EQ(p.ClientSize(), std::make_pair(84 + 850, 668));
    EXPECT_NE(dir.Read("Ralvo.INI").find("Screen=2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ralvo
