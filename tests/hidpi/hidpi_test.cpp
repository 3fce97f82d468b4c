// The real window on one screen of the scale table (CMakeLists.txt): under Xvfb with
// QT_SCALE_FACTOR set, the window picks the zoom the table expects (RALVO_EXPECT_ZOOM), fits
// the screen, offers the sizes that fit, shows every game pixel as an exact zoom x zoom block
// in a screenshot taken by the X server, and a click sent through the X server lands on the
// box under the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/menus.h"
#include "platform/qt/high_dpi.h"
#include "platform/qt/qt_platform.h"
#include "qt/qt_environment.h"
#include "render/layout.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"
#include "test_support.h"

namespace ralvo {
namespace {

namespace fs = std::filesystem;

const auto* const kEnv = testing::AddGlobalTestEnvironment(new test::QtEnvironment(UseWholeScaleFactors));

int ExpectedZoom() {
    const char* value = std::getenv("RALVO_EXPECT_ZOOM");
    return value != nullptr ? std::atoi(value) : 0;
}

// The whole X screen as the X server holds it.
Image Screenshot(const test::TempDir& dir) {
    const std::string file = dir.file("screen.png");
    fs::remove(file);
    EXPECT_EQ(std::system(("import -window root " + file).c_str()), 0);
    Image shot;
    EXPECT_TRUE(LoadPng(file, shot));
    return shot;
}

// Device pixels of the screenshot that differ from picture pixel (x, y) drawn as a
// zoom x zoom block at device position origin; pixels inside skip (picture pixels) are
// left out.
int BlockMismatches(const Image& shot, const Image& pic, int zoom, QPoint origin, QRect skip = {}) {
    int bad = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            if (skip.contains(x, y)) continue;
            for (int dy = 0; dy < zoom; ++dy)
                for (int dx = 0; dx < zoom; ++dx) {
                    const int sx = origin.x() + zoom * x + dx, sy = origin.y() + zoom * y + dy;
                    if (sx >= shot.width() || sy >= shot.height() || shot.At(sx, sy) != pic.At(x, y)) ++bad;
                }
        }
    return bad;
}

class HighDpiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v import > /dev/null && command -v xdotool > /dev/null"), 0)
            << "needs imagemagick and xdotool";
        ASSERT_GT(ExpectedZoom(), 0) << "run with RALVO_EXPECT_ZOOM";
        for (const char* name : {"CELL.DAT", "PATH.DAT", "Ralvo.CFG", "Ralvo.HLP"})
            fs::copy_file(fs::path(RALVO_BIN_DIR) / name, data.file(name));
        g.files.AppDir = data.str();
        g.files.SeedOverride = 7;
        plat.SetEventSink(&events);
        StartUp(g);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plat.window()));
        QTest::qWait(300);
        ratio = qRound(plat.window()->devicePixelRatio());
    }
    // Where a picture widget's picture begins on the X screen, in device pixels.
    QPoint DeviceOrigin(const PictureWidget* w) const { return w->mapToGlobal(QPoint(0, 0)) * ratio + w->offset(); }

    test::TempDir data;
    QtPlatform plat;
    ShellGame g{plat};
    GameEvents events{g};
    int ratio = 1;
};

TEST_F(HighDpiTest, TheWindowTakesTheTablesZoomFitsTheScreenAndOffersWhatFits) {
    EXPECT_EQ(plat.zoom(), ExpectedZoom()) << "scale " << plat.window()->devicePixelRatio();
    QScreen* screen = plat.window()->screen();
    EXPECT_TRUE(screen->availableGeometry().contains(plat.window()->frameGeometry()))
        << "window " << plat.window()->frameGeometry().width() << "x" << plat.window()->frameGeometry().height();

    events.OnMenuOpen(MenuResize);
    const QSize device = screen->geometry().size() * ratio;
    for (int i = 0; i < g.tables.ScreenSizeLine; ++i) {
        const ParamRow& r = g.tables.ScreenSize[i];
        const bool fits = r[0] <= device.width() && r[1] <= device.height();
        EXPECT_EQ(plat.action(MenuSize0 + i)->isEnabled(), fits || i == g.options.OptScreen) << "row " << i;
    }
    EXPECT_TRUE(plat.action(MenuSize0 + g.options.OptScreen)->isEnabled());
}

TEST_F(HighDpiTest, EveryGamePixelIsAnExactBlockOfTheZoom) {
    const int zoom = plat.zoom();
    const Image shot = Screenshot(data);
    const PictureWidget* base = plat.picture(kBasePic);
    // The title picture and its key hints lie over the board at the start; the picture must be as sharp.
    const QPoint titleAt = (DeviceOrigin(plat.titlePicture()) - DeviceOrigin(base)) / zoom;
    QRect title(titleAt, QSize(g.screen.Fig.TitlePic.width(), g.screen.Fig.TitlePic.height()));
    const QLabel* hints = plat.titleHints();
    const QPoint hintsAt = (hints->mapToGlobal(QPoint(0, 0)) * ratio - DeviceOrigin(base)) / zoom;
    title = title.united(QRect(hintsAt, hints->size() * ratio / zoom + QSize(1, 1)));
    EXPECT_EQ(BlockMismatches(shot, g.screen.BasePic, zoom, DeviceOrigin(base), title), 0);
    EXPECT_EQ(BlockMismatches(shot, g.screen.NextPic, zoom, DeviceOrigin(plat.picture(kNextPic))), 0);
    EXPECT_EQ(BlockMismatches(shot, g.screen.Fig.TitlePic, zoom, DeviceOrigin(plat.titlePicture())), 0);
    // The board label's text follows the ratio too (its size is in logical pixels).
    const auto [w, h] = plat.MeasureLabel("Stage 0", 30);
    EXPECT_GT(h, 30) << "a 30-point label is taller than 30 logical pixels at any density";
    EXPECT_LT(h, 80);
    EXPECT_GT(w, h);
}

TEST_F(HighDpiTest, AClickThroughTheXServerLandsOnTheBoxUnderThePointer) {
    g.run.LoadNextGame = 1;
    MainLoopPass(g);  // lays out stage 0 and starts the countdown
    ASSERT_NE(g.run.GameMode, kModeIdle);
    // An empty box away from the vehicle: the last one in the board's bottom row.
    int bx = g.board.MaxBoxX - 1;
    const int by = g.board.MaxBoxY - 1;
    while (bx > 0 && (g.board.WorkGame.Box[bx][by].Cell != 0 || bx == g.run.CurBoxX)) --bx;
    ASSERT_EQ(g.board.WorkGame.Box[bx][by].Cell, 0);
    GameRec before = g.board.WorkGame;

    // The middle of the box in device pixels of the X screen.
    const QPoint at =
        DeviceOrigin(plat.picture(kBasePic)) + QPoint(BoxToPixelX(bx) + 40, BoxToPixelY(by) + 40) * plat.zoom();
    const std::string click =
        "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    for (int i = 0; i < 100 && g.board.WorkGame.Box[bx][by].Cell == 0; ++i) QTest::qWait(20);

    EXPECT_NE(g.board.WorkGame.Box[bx][by].Cell, 0) << "box " << bx << "," << by;
    before.Box[bx][by] = g.board.WorkGame.Box[bx][by];
    for (int x = 0; x < g.board.MaxBoxX; ++x)
        for (int y = 0; y < g.board.MaxBoxY; ++y)
            EXPECT_EQ(g.board.WorkGame.Box[x][y].Cell, before.Box[x][y].Cell) << "box " << x << "," << y << " changed";
}

}  // namespace
}  // namespace ralvo
