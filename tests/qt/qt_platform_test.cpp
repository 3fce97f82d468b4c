/*
 * These tests drive one QtPlatform window per test inside the single QApplication the global
 * environment creates, and check what reaches the game through a Recorder sink whose log lines are
 * compared whole. The fixture connects the sink and builds the menus from MenuTree in its
 * constructor. ShowActive sizes, shows and activates the window for tests that send input. RunGame
 * imitates the game loop of one PumpEvents pass and then a bounded WaitForEvents. OnModal reaches
 * dialogs that block the test body. Later groups cover the help viewer's limits, scripts run in a
 * death-test child, and watched replays at changed speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_platform.h"
#include "qt_environment.h"

namespace ralvo {
namespace {

// Registered during static initialisation, so gtest takes ownership and calls SetUp before the
// first test runs; the pointer is kept only so that the call has somewhere to go.
const auto* const kEnv = testing::AddGlobalTestEnvironment(new test::QtEnvironment);

// Turns each callback into one text line, so that a whole sequence of events can be checked with a
// single EXPECT_EQ; std::to_string prints six decimals, so a press at 20 shows as "20.000000".
struct Recorder : EventSink {
    // Entries are in arrival order; several tests filter it by prefix, such as "key" or "focus",
    // before comparing.
    std::vector<std::string> log;
    void OnMenuOpen(int id) override { log.push_back("open " + MenuScriptName(id)); }
    void OnMenuCommand(int id) override { log.push_back("menu " + MenuScriptName(id)); }
    void OnBoardMouseDown(int b, double x, double y) override {
        log.push_back("board " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void OnNextMouseDown(int b, double x, double y) override {
        log.push_back("next " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void OnKeyDown(int code) override { log.push_back("key " + std::to_string(code)); }
    void OnGameTimer() override { log.push_back("tick"); }
    void OnCloseRequest() override { log.push_back("close"); }
    void OnSessionEnd() override { log.push_back("session end"); }
    void OnFocusChange(bool active) override { log.push_back(active ? "focus in" : "focus out"); }
    void OnSlowDisplay() override { log.push_back("slow display"); }
};

class QtPlatformTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with a fresh platform,
    // freshly built menus and an empty log.
    QtPlatformTest() {
        plat.SetEventSink(&sink);
        plat.BuildMenus(MenuTree());
    }
    // 772 × 506 is the 84-pixel next column plus the 688-pixel board, as the layout test checks.
    // An ASSERT inside this helper leaves only the helper, not the calling test.
    void ShowActive() {
        plat.SetClientSize(772, 506);
        plat.ShowWindow();
        QApplication::setActiveWindow(plat.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(plat.window()));
    }
    // Runs the game's main loop, a pass and then a wait, until done() or realMs have passed.
    bool RunGame(const std::function<bool()>& done, int realMs) {
        // The bound is in real time, not on the game clock, so a stalled clock cannot make the
        // loop run forever.
        QElapsedTimer real;
        real.start();
        for (;;) {
            // A pass runs before each check, so events already queued are handled before done() is
            // asked. The result is true if done() held, and false if realMs ran out first.
            plat.PumpEvents();
            if (done()) return true;
            if (real.elapsed() >= realMs) return false;
            // Each wait is bounded to 10 ms, so the deadline is noticed within about that much of
            // realMs.
            plat.WaitForEvents(10);
        }
    }
    // Runs check on the modal widget once it is up, then closes it.
    static void OnModal(std::function<void(QWidget*)> check) {
        // A zero-delay timer fires once an event loop runs, and the modal's own loop is the one
        // running while the blocking call waits. Closing the modal ends that loop, so the call in
        // the test body returns.
        QTimer::singleShot(0, [check] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                // A non-fatal failure is recorded, and the lambda returns without closing
                // anything.
                ADD_FAILURE() << "no modal box";
                return;
            }
            check(modal);
            modal->close();
        });
    }

    // plat keeps a pointer to sink from the constructor onward.
    QtPlatform plat;
    Recorder sink;
};

// Gives UTF-8 bytes, so Qt texts can be compared with the UTF-8 literals in these tests.
std::string Text(const QString& s) { return s.toStdString(); }

TEST_F(QtPlatformTest, MenuBarHasTheExactCaptionsSeparatorsAndShortcuts) {
    std::vector<std::string> top;
    // Top-level menus in menu-bar order.
    for (QAction* a : plat.window()->menuBar()->actions()) top.push_back(Text(a->text()));
    EXPECT_EQ(top, (std::vector<std::string>{"ゲーム(&F)", "セットアップ", "サイズ", "ヘルプ", "デバッグ"}));

    // Separators show as "-", and other items as caption|shortcut; an item without a shortcut ends
    // in a bare "|".
    auto captions = [this](int menuId) {
        std::vector<std::string> out;
        for (QAction* a : plat.menu(menuId)->actions())
            out.push_back(a->isSeparator() ? "-" : Text(a->text()) + "|" + Text(a->shortcut().toString()));
        return out;
    };
    EXPECT_EQ(captions(MenuGame), (std::vector<std::string>{"スタート(&G)|Ctrl+G", "ストップ(&S)|Ctrl+S", "一時停止(&P)|", "-",
                                                            "初級|", "中級|", "上級|", "-", "スコア|", "リプレイ|", "-",
                                                            "おわり(&E)|Ctrl+E"}));

    // Every item of the tree sits in its parent menu at its place.
    for (const MenuItemDef& item : MenuTree()) {
        QAction* a = plat.action(item.id);
        ASSERT_NE(a, nullptr) << item.name;
        if (item.parent < 0) continue;
        EXPECT_TRUE(plat.menu(item.parent)->actions().contains(a)) << item.name;
        // An action is a separator exactly when its caption in the tree is "-".
        EXPECT_EQ(a->isSeparator(), item.caption == "-") << item.name;
    }
    // The size items, then full screen; the keys a Linux player tries show beside their items.
    const std::vector<std::string> size = captions(MenuResize);
    // The count is fixed first, so that end() - 2 below is within the vector.
    ASSERT_EQ(size.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(size.end() - 2, size.end()), (std::vector<std::string>{"-", "全画面|F11"}));
    EXPECT_EQ(captions(MenuHelp), (std::vector<std::string>{"あそびかた(&P)|F1", "バージョン情報(&A)|"}));
}

TEST_F(QtPlatformTest, QtsOwnTextsFollowTheLanguage) {
    // The reference is the Japanese text from Qt's own catalogue, installed by the test
    // environment, and it must differ from the English source text.
    const QString japanese = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_NE(japanese, QStringLiteral("Cancel")) << "Qt's Japanese texts (qt6-translations-l10n)";
    // The English catalogue comes from the build directory named by RALVO_BIN_DIR.
    ASSERT_TRUE(plat.LoadEnglish(std::string(RALVO_BIN_DIR) + "/" + kEnglishCatalogue));
    // SetLanguage returns the language now in force, and Qt's own texts follow it in both
    // directions.
    EXPECT_EQ(plat.SetLanguage(kLangEnglish), kLangEnglish);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(plat.SetLanguage(kLangJapanese), kLangJapanese);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), japanese);
}

TEST_F(QtPlatformTest, MenuActionsAndOpeningReachTheGame) {
    // Triggering an action directly reports a menu command under its script name; the indexed id
    // is written "MenuRhtClickFlight(2)". Both come before the window is shown.
    plat.action(MenuRhtClickFlight2)->trigger();
    plat.action(MenuDumpAll)->trigger();
    ShowActive();
    // Opening a menu reports "open" for that menu id.
    plat.menu(MenuSetup)->popup(QPoint(0, 0));
    plat.menu(MenuSetup)->close();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"menu MenuRhtClickFlight(2)", "menu MenuDumpAll", "open MenuSetup"}));
}

TEST_F(QtPlatformTest, ShortcutsFollowTheLastEnabledState) {
    ShowActive();
    // While Start is enabled, its Ctrl+G shortcut reaches the game as a menu command.
    QTest::keyClick(plat.window(), Qt::Key_G, Qt::ControlModifier);
    // The third field disables Start; the second press of Ctrl+G is then dropped, while Ctrl+E for
    // Exit still arrives.
    plat.SetMenuItem(MenuStart, {"スタート(&G)", true, false, false});
    QTest::keyClick(plat.window(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(plat.window(), Qt::Key_E, Qt::ControlModifier);
    // Raw key events also reach the log, so they are removed to leave only the menu commands.
    std::erase_if(sink.log, [](const std::string& s) { return s.starts_with("key"); });
    EXPECT_EQ(sink.log, (std::vector<std::string>{"menu MenuStart", "menu MenuExit"}));
}

TEST_F(QtPlatformTest, SetMenuItemChangesCaptionVisibleEnabledChecked) {
    struct Case {
        int id;
        MenuItemState state;
    };
    // Each case sets all four fields at once: checked while disabled, unchecked while enabled, a
    // long caption, hidden items, a hidden separator, and a hidden or disabled top-level menu.
    const Case cases[] = {
        {MenuSkill1, {"中級", true, false, true}},
        {MenuSkill1, {"中級", true, true, false}},
        {MenuSize0, {"800 × 600  ( 8 × 6 )", true, true, true}},
        {MenuRhtClickFlight0, {"右クリックで右飛行（対角）", false, true, false}},
        {MenuStop, {"ストップ(&S)", false, false, false}},
        {MenuStop, {"ストップ(&S)", true, false, false}},
        {MenuBar21, {"-", false, true, false}},
        {MenuDebug, {"デバッグ", false, true, false}},
        {MenuGame, {"ゲーム(&F)", true, false, false}},
    };
    for (const Case& c : cases) {
        plat.SetMenuItem(c.id, c.state);
        QAction* a = plat.action(c.id);
        SCOPED_TRACE(MenuScriptName(c.id));
        EXPECT_EQ(a->isVisible(), c.state.visible);
        // Qt reports a hidden action as disabled whatever it was told.
        if (c.state.visible) {
            EXPECT_EQ(a->isEnabled(), c.state.enabled);
        }
        EXPECT_EQ(a->isChecked(), c.state.checked);
        // A separator has no caption to compare.
        if (!a->isSeparator()) {
            EXPECT_EQ(Text(a->text()), c.state.caption);
        }
    }
    // Index 4 is the fifth top-level entry, the debug menu hidden by the MenuDebug case.
    EXPECT_FALSE(plat.window()->menuBar()->actions().at(4)->isVisible());
}

TEST(QtKeys, WindowsKeyCodes) {
    // Return and Enter both give 13; keys without a Windows code, such as Key_unknown and
    // VolumeUp, give 0.
    const std::pair<int, int> table[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Space, 32},
        {Qt::Key_Left, 37},   {Qt::Key_Up, 38},     {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_A, 65},      {Qt::Key_Z, 90},      {Qt::Key_0, 48},     {Qt::Key_9, 57},
        {Qt::Key_F1, 112},    {Qt::Key_F12, 123},   {Qt::Key_Tab, 9},    {Qt::Key_Delete, 46},
        {Qt::Key_Shift, 16},  {Qt::Key_Comma, 188}, {Qt::Key_unknown, 0}, {Qt::Key_VolumeUp, 0},
    };
    // The Qt key is printed in hex when a row fails.
    for (auto [qt, win] : table) EXPECT_EQ(WindowsKeyCode(qt), win) << std::hex << qt;
}

TEST_F(QtPlatformTest, KeysReachTheGameNotFocusNavigation) {
    ShowActive();
    // Tab and the arrows reach the game as keys rather than moving focus; VolumeUp maps to 0 and
    // leaves no entry, so code 0 is not passed on.
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Escape,
                      Qt::Key_VolumeUp})
        QTest::keyClick(plat.window(), k);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key 37", "key 9", "key 32", "key 13", "key 40", "key 27"}));
}

TEST_F(QtPlatformTest, MousePressGivesButtonAndPicturePixels) {
    ShowActive();
    // Coordinates are picture pixels: (687, 505) is the board's last pixel. Buttons are numbered 1
    // for left, 2 for right and 4 for middle.
    QTest::mousePress(plat.picture(kBasePic), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mousePress(plat.picture(kBasePic), Qt::RightButton, {}, QPoint(687, 505));
    QTest::mousePress(plat.picture(kNextPic), Qt::MiddleButton, {}, QPoint(3, 334));
    // A back-button press is not reported at all.
    QTest::mousePress(plat.picture(kNextPic), Qt::BackButton, {}, QPoint(3, 4));
    EXPECT_EQ(sink.log, (std::vector<std::string>{"board 1 20.000000 10.000000", "board 2 687.000000 505.000000",
                                                  "next 4 3.000000 334.000000"}));
}

TEST_F(QtPlatformTest, ClientAreaHasTheAskedSizeAndPicturesTheirPlaces) {
    ShowActive();
    for (QSize want : {QSize(772, 506), QSize(691, 425)}) {
        plat.SetClientSize(want.width(), want.height());
        // Lets the resize and layout take effect before the sizes are read.
        QApplication::processEvents();
        EXPECT_EQ(plat.client()->size(), want);
        // The next column is always 84 pixels wide at the left, and the board takes the remaining
        // width, e.g. 691 − 84 = 607.
        EXPECT_EQ(plat.picture(kNextPic)->geometry(), QRect(0, 0, 84, want.height()));
        EXPECT_EQ(plat.picture(kBasePic)->geometry(), QRect(84, 0, want.width() - 84, want.height()));
        // The menu bar sits above the client area, not over it.
        EXPECT_GE(plat.client()->mapTo(plat.window(), QPoint(0, 0)).y(), plat.window()->menuBar()->height());
        // The frame is centred on the primary screen's available area within one pixel, to allow
        // for odd halves.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = plat.window()->frameGeometry();
        EXPECT_LE(std::abs(frame.center().x() - avail.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - avail.center().y()), 1);
    }
}

TEST_F(QtPlatformTest, PicturesShowTheImagePixelsUnscaled) {
    // Board and next picture have exactly the client's pixel sizes, so any scaling would move the
    // marked pixels.
    Image base(688, 506, MakeRgb(0, 0, 128));
    Image next(84, 506, MakeRgb(10, 20, 30));
    base.Set(0, 0, MakeRgb(255, 0, 0));
    base.Set(687, 505, MakeRgb(0, 255, 0));
    base.Set(100, 50, MakeRgb(1, 2, 3));
    next.Set(83, 334, MakeRgb(200, 100, 50));
    plat.AttachPictures(&base, &next);
    ShowActive();
    plat.RefreshPicture(kBasePic);
    const QImage b = plat.picture(kBasePic)->grab().toImage();
    const QImage n = plat.picture(kNextPic)->grab().toImage();
    EXPECT_EQ(b.size(), QSize(688, 506));
    // Masking with 0xffffff drops the alpha byte of QImage::pixel.
    EXPECT_EQ(b.pixel(0, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(b.pixel(687, 505) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(b.pixel(100, 50) & 0xffffff, 0x010203u);
    // The neighbour of a marked pixel keeps the background, so no smoothing spreads the mark.
    EXPECT_EQ(b.pixel(101, 50) & 0xffffff, 0x000080u);
    EXPECT_EQ(n.pixel(83, 334) & 0xffffff, MakeRgb(200, 100, 50));
    EXPECT_EQ(n.pixel(0, 0) & 0xffffff, MakeRgb(10, 20, 30));

    // The picture is read at paint time: a change shows on the next refresh.
    base.Set(0, 0, MakeRgb(9, 9, 9));
    plat.RefreshPicture(kBasePic);
    // Only the board image was changed, and it shows without being attached again.
    EXPECT_EQ(plat.picture(kBasePic)->grab().toImage().pixel(0, 0) & 0xffffff, 0x090909u);
}

TEST_F(QtPlatformTest, OnlyAnotherWindowTakingTheInputIsAFocusChange) {
    ShowActive();
    // Keeps only focus entries, since the other events in the log do not matter here.
    auto focusEvents = [&] {
        std::vector<std::string> out;
        for (const std::string& e : sink.log)
            if (e.starts_with("focus")) out.push_back(e);
        return out;
    };
    // A menu and a message box of the game's own take the input without a change.
    plat.menu(MenuGame)->popup(QPoint(0, 0));
    QTest::qWait(50);
    plat.menu(MenuGame)->close();
    // The box stays up for 50 ms and is then closed by OnModal, which lets MessageBox below
    // return.
    OnModal([](QWidget*) { QTest::qWait(50); });
    plat.MessageBox("box", "Ralvo", kMsgExclamation);
    // The window is activated again after the box, and this must not be reported either.
    QApplication::setActiveWindow(plat.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(plat.window()));
    QTest::qWait(50);
    EXPECT_EQ(focusEvents(), std::vector<std::string>{});
    // Another window does.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Focus reports can arrive after activation, so the test waits up to three seconds for them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !focusEvents().empty(); }, 3000));
    EXPECT_EQ(focusEvents(), std::vector<std::string>{"focus out"});
    QApplication::setActiveWindow(plat.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(plat.window()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusEvents().size() >= 2; }, 3000));
    EXPECT_EQ(focusEvents(), (std::vector<std::string>{"focus out", "focus in"}));
}

TEST_F(QtPlatformTest, ThePauseCoverHidesTheBoardOnTheWindowOnlyAndLetsClicksThrough) {
    Image base(688, 506, MakeRgb(0, 0, 128));
    Image next(84, 506, MakeRgb(10, 20, 30));
    plat.AttachPictures(&base, &next);
    ShowActive();
    plat.ShowBoardCover("PAUSE");
    // The cover lies exactly over the board picture's own rectangle.
    EXPECT_EQ(plat.boardCover()->geometry(), plat.picture(kBasePic)->rect());
    const QImage covered = plat.picture(kBasePic)->grab().toImage();
    // The grab shows black where the board is blue, while the Image itself keeps its pixels.
    EXPECT_EQ(covered.pixel(5, 5) & 0xffffff, 0u);
    EXPECT_EQ(base.At(5, 5), MakeRgb(0, 0, 128)) << "the board picture itself is untouched";
    // The click falls through the cover to the board and is reported in board pixels.
    QTest::mouseClick(plat.picture(kBasePic), Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(sink.log.back(), "board 1 20.000000 30.000000");
    plat.HideBoardCover();
    // With the cover hidden, the board's own blue 0x000080 shows again.
    EXPECT_EQ(plat.picture(kBasePic)->grab().toImage().pixel(5, 5) & 0xffffff, 0x000080u);
}

TEST_F(QtPlatformTest, AHeldGameTimerGoesOnWithWhatWasLeftOfItsSecond) {
    // Counts the ticks so far; "tick" is compared as a C string against each std::string.
    const auto ticks = [&] { return std::count(sink.log.begin(), sink.log.end(), "tick"); };
    plat.SetGameTimer(true);
    const uint32_t start = plat.TickCount();
    // Runs until 300 ms have passed on the game clock, well inside a timer second.
    ASSERT_TRUE(RunGame([&] { return plat.TickCount() - start >= 300; }, 3000));
    plat.HoldGameTimer();
    // The part of the current second already used, on the game clock; about 300.
    const uint32_t into = plat.TickCount() - start;
    EXPECT_FALSE(plat.GameTimerEnabled());
    // 1.3 s is longer than a timer second, so a held timer that still fired would show a tick.
    RunGame([] { return false; }, 1300);
    EXPECT_EQ(ticks(), 0) << "no tick while held";
    plat.ResumeGameTimer();
    const uint32_t resumed = plat.TickCount();
    QElapsedTimer real;
    real.start();
    std::vector<uint32_t> tickAt;
    ASSERT_TRUE(RunGame(
        [&] {
            // Stamps each newly seen tick with the game clock at the pass that delivered it.
            if (static_cast<size_t>(ticks()) > tickAt.size()) tickAt.push_back(plat.TickCount());
            return tickAt.size() >= 2;
        },
        4000));
    // On the game clock exactly the rest of the held second, then a whole one; in real time
    // about as long.
    EXPECT_EQ(tickAt[0] - resumed, 1000 - into);
    EXPECT_EQ(tickAt[1] - tickAt[0], 1000u);
    // With into = 300, at least 1600 real ms; the 100 ms slack allows for timer granularity.
    EXPECT_GE(real.elapsed(), 2000 - into - 100);
    plat.SetGameTimer(false);
}

TEST_F(QtPlatformTest, FullScreenCentresThePicturesAtAWholeZoomAndLeavingRestoresTheWindow) {
    // Small pictures, so that the offscreen screen holds them several times over.
    Image base(116, 150, MakeRgb(0, 0, 128));
    Image next(84, 150, MakeRgb(10, 20, 30));
    base.Set(0, 0, MakeRgb(255, 0, 0));
    plat.AttachPictures(&base, &next);
    plat.SetClientSize(200, 150);
    plat.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plat.window()));
    const QRect before = plat.window()->frameGeometry();

    plat.SetFullScreen(true);
    QApplication::processEvents();
    ASSERT_TRUE(plat.window()->isFullScreen());
    const QSize area = plat.client()->size();
    // The largest whole factor that fits; e.g. a 1920 × 1080 area gives min(9, 7) = 7.
    const int zoom = std::min(area.width() / 200, area.height() / 150);
    ASSERT_GE(zoom, 2) << "screen " << area.width() << "x" << area.height();
    EXPECT_EQ(plat.zoom(), zoom);
    // Centres the zoomed 200 × 150 block; with zoom 7 on 1920 × 1080 the origin is (260, 15).
    const QPoint origin((area.width() - 200 * zoom) / 2, (area.height() - 150 * zoom) / 2);
    const QImage shown = plat.client()->grab().toImage();
    // Black round the pictures; the board's first pixel a whole block at its place.
    ASSERT_TRUE(origin.x() > 0 || origin.y() > 0);
    // Takes the pixel just above the origin, or just to its left when there is no top margin.
    const QPoint outside = origin.y() > 0 ? QPoint(origin.x(), origin.y() - 1) : QPoint(origin.x() - 1, origin.y());
    EXPECT_EQ(shown.pixel(outside) & 0xffffff, 0u);
    EXPECT_EQ(shown.pixel(origin.x(), origin.y()) & 0xffffff, MakeRgb(10, 20, 30));
    // The board starts 84 × zoom pixels right of the origin.
    const QPoint board = origin + QPoint(84 * zoom, 0);
    // The board's red first pixel fills a whole zoom × zoom block, from its first to its last
    // corner.
    for (const QPoint d : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1)})
        EXPECT_EQ(shown.pixel(board + d) & 0xffffff, 0xff0000u);
    // The next block to the right is board pixel (1, 0), which is background blue.
    EXPECT_EQ(shown.pixel(board + QPoint(zoom, 0)) & 0xffffff, 0x000080u);
    // A click is told in picture pixels.
    QTest::mousePress(plat.picture(kBasePic), Qt::LeftButton, {},
                      plat.picture(kBasePic)->mapFrom(plat.client(), board + QPoint(5 * zoom + 1, 7 * zoom)));
    // A press at 5 × zoom + 1 client pixels is told as 5 + 1/zoom; with zoom 7 that is "5.142857".
    EXPECT_EQ(sink.log.back(), "board 1 " + std::to_string(5 + 1.0 / zoom) + " 7.000000");

    plat.SetFullScreen(false);
    QApplication::processEvents();
    EXPECT_FALSE(plat.window()->isFullScreen());
    EXPECT_EQ(plat.zoom(), 1);
    EXPECT_EQ(plat.client()->size(), QSize(200, 150));
    // Leaving full screen restores the window's own frame exactly.
    EXPECT_EQ(plat.window()->frameGeometry(), before);
}

TEST_F(QtPlatformTest, TheWindowOpensWhereItWasLeftWhenThatFitsAndTellsOnlyAPlayersMove) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // Each remembered place is either used as the frame's top-left, or the window is centred
    // instead.
    const struct {
        QPoint remembered;
        bool used;
    } cases[] = {
        {avail.topLeft() + QPoint(10, 20), true},
        {avail.topLeft() + QPoint(avail.width() - 100, 0), false},  // the window would run off the right
        {QPoint(-5000, -5000), false},                              // where no screen is
    };
    for (const auto& c : cases) {
        // A separate platform per case, without menus or sink, only for placement.
        QtPlatform window;
        window.SetClientSize(200, 150);
        window.PlaceWindow({c.remembered.x(), c.remembered.y()});
        window.ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
        const QRect frame = window.window()->frameGeometry();
        if (c.used)
            EXPECT_EQ(frame.topLeft(), c.remembered);
        else
            EXPECT_LE(std::abs(frame.center().x() - avail.center().x()), 1) << c.remembered.x();
        // A place set by the game itself is never reported as a move.
        EXPECT_EQ(window.MovedWindowPosition(), std::nullopt) << "the game put it there";

        // A move not made by the game is reported with the window's new position.
        window.window()->move(frame.topLeft() + QPoint(3, 4));
        QApplication::processEvents();
        const QPoint moved = window.window()->pos();
        EXPECT_EQ(window.MovedWindowPosition(), (WindowPoint{moved.x(), moved.y()}));
    }
}

TEST_F(QtPlatformTest, TitleAndBoardLabelSitWhereAsked) {
    Image title(240, 120, MakeRgb(0, 200, 0));
    plat.SetClientSize(772, 506);
    // The picture keeps the image's own size, placed at the given client coordinates.
    plat.ShowTitle(title, 267, 193, "Ctrl+G: start\nP: pause");
    EXPECT_EQ(plat.titlePicture()->geometry(), QRect(267, 193, 240, 120));
    EXPECT_TRUE(plat.titlePicture()->isVisibleTo(plat.window()));
    // The hints sit under the picture, centred on it, and go with it.
    const QRect hints = plat.titleHints()->geometry();
    EXPECT_EQ(plat.titleHints()->text(), QStringLiteral("Ctrl+G: start\nP: pause"));
    // The hints start below the picture's bottom edge (193 + 120) and share its horizontal centre
    // within a pixel.
    EXPECT_GE(hints.top(), 193 + 120);
    EXPECT_LE(std::abs(hints.center().x() - QRect(267, 193, 240, 120).center().x()), 1);
    EXPECT_TRUE(plat.titleHints()->isVisibleTo(plat.window()));
    plat.HideTitle();
    EXPECT_FALSE(plat.titlePicture()->isVisibleTo(plat.window()));
    EXPECT_FALSE(plat.titleHints()->isVisibleTo(plat.window()));

    // The measured size grows with the font size; ShowLabel uses the same size for the label's
    // geometry.
    const auto [w30, h30] = plat.MeasureLabel("Stage 3", 30);
    const auto [w10, h10] = plat.MeasureLabel("Stage 3", 10);
    EXPECT_GT(w30, w10);
    EXPECT_GT(h30, h10);
    plat.ShowLabel("Stage 3", 30, kWhite, 0, 100, 200);
    EXPECT_EQ(plat.boardLabel()->geometry(), QRect(100, 200, w30, h30));
    // The label is a child of the board picture, so its coordinates are board pixels, and it
    // paints no background of its own.
    EXPECT_EQ(plat.boardLabel()->parentWidget(), plat.picture(kBasePic));
    EXPECT_FALSE(plat.boardLabel()->autoFillBackground());
    plat.HideLabel();
    EXPECT_FALSE(plat.boardLabel()->isVisibleTo(plat.window()));
}

TEST_F(QtPlatformTest, MessageBoxIconFollowsStyle) {
    // Style 0 gives a box without an icon.
    const std::pair<int, QMessageBox::Icon> table[] = {
        {kMsgCritical, QMessageBox::Critical}, {kMsgExclamation, QMessageBox::Warning}, {0, QMessageBox::NoIcon}};
    for (auto [style, icon] : table) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QString text, title;
        int buttons = 0;
        OnModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seen = box->icon();
            text = box->text();
            title = box->windowTitle();
            buttons = box->buttons().size();
        });
        // "\r\n" becomes "\n" while the following "\n" is kept, so the blank line survives; the
        // box has one button.
        plat.MessageBox("一行目\r\n\n二行目", "性能問題", style);
        EXPECT_EQ(seen, icon) << style;
        EXPECT_EQ(text, QStringLiteral("一行目\n\n二行目"));
        EXPECT_EQ(title, QStringLiteral("性能問題"));
        EXPECT_EQ(buttons, 1);
    }
}

// Builds a help file long enough to scroll, with topic 101 marked by a named anchor and topic 100
// by an id further down.
class HelpTest : public QtPlatformTest {
protected:
    HelpTest() {
        QString html = QStringLiteral("<html><body><h1>ラルボ</h1>");
        for (int i = 0; i < 200; ++i) html += QStringLiteral("<p>あそびかた %1</p>").arg(i);
        html += QStringLiteral("<h2><a name=\"topic101\"></a>性能</h2>");
        for (int i = 0; i < 100; ++i) html += QStringLiteral("<p>間 %1</p>").arg(i);
        html += QStringLiteral("<h2 id=\"topic100\">バージョン</h2>");
        for (int i = 0; i < 200; ++i) html += QStringLiteral("<p>後 %1</p>").arg(i);
        html += QStringLiteral("</body></html>");
        // The member initialisers run before this body, in declaration order, so dir exists before
        // path is taken from it; the QFile destructor closes and flushes the file.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(html.toUtf8());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("Ralvo.HLP");
    const std::string file = path.toStdString();
};

TEST_F(HelpTest, ViewerOpensAtTheTopOrAtATopicAndCloses) {
    // A missing file gives false and creates no viewer.
    EXPECT_FALSE(plat.WinHelp(file + ".missing", kHelpFinder, 0));
    EXPECT_EQ(plat.helpViewer(), nullptr);
    EXPECT_TRUE(plat.WinHelp(file, kHelpQuit, 0));  // nothing open: harmless

    // Opening at a topic scrolls the view away from the top.
    ASSERT_TRUE(plat.WinHelp(file, kHelpContext, 101));
    QTextBrowser* viewer = plat.helpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("ラルボ ヘルプ"));
    const int at101 = viewer->verticalScrollBar()->value();
    EXPECT_GT(at101, 0);
    // Topics marked with an id work as well as named anchors.
    ASSERT_TRUE(plat.WinHelp(file, kHelpContext, 100));
    // Topic 100 lies below 101 in the file, so the view scrolls further.
    EXPECT_GT(viewer->verticalScrollBar()->value(), at101);

    ASSERT_TRUE(plat.WinHelp(file, kHelpFinder, 0));
    // The finder opens at the top, with the whole text loaded.
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("あそびかた 199")));

    EXPECT_TRUE(plat.WinHelp(file, kHelpQuit, 0));
    // Quit hides the viewer; the pointer remains valid for this check.
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(HelpTest, ViewerClosesWithEscAndCtrlW) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                              {Qt::Key_W, Qt::ControlModifier}};
    for (auto [key, mods] : keys) {
        // The viewer is opened again before each key, since the previous key closed it.
        ASSERT_TRUE(plat.WinHelp(file, kHelpFinder, 0));
        ASSERT_TRUE(plat.helpViewer()->isVisible());
        QTest::keyClick(plat.helpViewer(), key, mods);
        EXPECT_FALSE(plat.helpViewer()->isVisible()) << key;
    }
    // A plain W is text navigation, not a close.
    ASSERT_TRUE(plat.WinHelp(file, kHelpFinder, 0));
    QTest::keyClick(plat.helpViewer(), Qt::Key_W);
    EXPECT_TRUE(plat.helpViewer()->isVisible());
    EXPECT_TRUE(sink.log.empty());  // the game never hears these keys
}

// Each case is written to the help file, then checked by the pure check and by WinHelp, which must
// agree.
TEST_F(HelpTest, FilesTooBigOrTooDeeplyNestedAreRefused) {
    auto repeat = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += text;
        return out;
    };
    auto nested = [&](const std::string& open, const std::string& close, int depth) {
        return repeat(open, depth) + "x" + repeat(close, depth);
    };
    const struct {
        const char* name;
        std::string html;
        bool shown;
    } cases[] = {
        {"tables four deep", nested("<table><tr><td>", "</td></tr></table>", 4), true},
        {"tables five deep", nested("<table><tr><td>", "</td></tr></table>", 5), false},
        {"unclosed cells and paragraphs do not nest", repeat("<p><td><li>", 200), true},
        {"blocks forty deep", nested("<div>", "</div>", 40), true},
        {"blocks forty-one deep", nested("<div>", "</div>", 41), false},
        {"unclosed blocks", repeat("<blockquote>", 60), false},
        {"void elements", repeat("<br><hr><input>", 500), true},
        {"a self-closed element may still open", repeat("<span/>", 41), false},
        {"a comment hides its tags", "<!--" + repeat("<div>", 100) + "-->", true},
        {"100 pictures", repeat("<img src=a.png>", 100), true},
        {"101 pictures", repeat("<img src=a.png>", 101), false},
        {"a word of 8 KB", std::string(8192, 'a'), true},
        {"a longer word", std::string(4096, 'a') + "<b>" + std::string(4097, 'a') + "</b>", false},
        {"lines broken by a block", repeat("<br>" + std::string(8000, 'a'), 10), true},
        {"Japanese runs on without blanks", repeat("あいうえお", 10000), true},
        {"256 KB of words", repeat("abc ", 64 * 1024), true},
        {"past 256 KB", repeat("abc ", 64 * 1024) + "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path);
        // Truncate, so a shorter case does not keep the tail of a longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.html.data(), static_cast<qint64>(c.html.size()));
        f.close();
        EXPECT_EQ(HelpTextIsManageable(c.html), c.shown);
        EXPECT_EQ(plat.WinHelp(file, kHelpFinder, 0), c.shown);
    }
}

TEST(HelpFile, TheShippedHelpIsWithinTheViewersLimits) {
    // Both shipped help files must pass the same check the viewer applies.
    for (const char* name : {"Ralvo.HLP", "Ralvo.en.HLP"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(RALVO_BIN_DIR) + "/" + name, std::ios::binary);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(html.empty());
        EXPECT_TRUE(HelpTextIsManageable(html));
    }
}

TEST_F(HelpTest, AFifoIsNeverWaitedFor) {
    QFile::remove(path);
    // Opening a FIFO for reading blocks until a writer appears, so a viewer that opened it that
    // way would hang this test.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(plat.WinHelp(file, kHelpFinder, 0));
    EXPECT_EQ(plat.helpViewer(), nullptr);
}

TEST_F(HelpTest, F1InTheMessageBoxOpensItsTopic) {
    ShowActive();
    OnModal([](QWidget* box) {
        // F1 is sent to the box's focused child, usually its button, or to the box itself if
        // nothing has focus.
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, Qt::Key_F1);
    });
    // The help file and topic given with the box are what F1 opens.
    plat.MessageBox("ビデオ性能が十分ではありません", "性能問題", kMsgExclamation, file, 101);
    ASSERT_NE(plat.helpViewer(), nullptr);
    EXPECT_TRUE(plat.helpViewer()->isVisible());
    EXPECT_GT(plat.helpViewer()->verticalScrollBar()->value(), 0);
}

TEST_F(QtPlatformTest, InputBoxReturnsQueuedAnswerOrEmptyOnCancel) {
    // A queued answer is returned without showing a dialog.
    plat.QueueInputAnswer("たろう");
    EXPECT_EQ(plat.InputBox("ラルボ", "名前", "x"), "たろう");

    OnModal([](QWidget* w) { ASSERT_NE(qobject_cast<QInputDialog*>(w), nullptr); });
    // OnModal closes the dialog without accepting it, which counts as a cancel and gives an empty
    // string.
    EXPECT_EQ(plat.InputBox("ラルボ", "名前", "ななし"), "");

    OnModal([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The third argument is the dialog's initial text.
        EXPECT_EQ(dlg->textValue(), QStringLiteral("ななし"));
        dlg->setTextValue(QStringLiteral("はなこ"));
        dlg->accept();
    });
    EXPECT_EQ(plat.InputBox("ラルボ", "名前", "ななし"), "はなこ");
}

TEST_F(QtPlatformTest, PlayWaveFailsOnMissingOrForeignFile) {
    QTemporaryDir dir;
    const QString text = dir.filePath("Click.wav");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a wave file at all");
    f.close();
    EXPECT_FALSE(plat.PlayWave(dir.filePath("Missing.wav").toStdString()));
    EXPECT_FALSE(plat.PlayWave(text.toStdString()));
}

// A folder named in another encoding than UTF-8 ("lat\xe9"): Qt cannot hold its name as text.
TEST_F(QtPlatformTest, WavesAndHelpPicturesInAFolderNotNamedInUtf8) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/lat\xe9";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The wave file shipped in the build directory is copied under the folder whose name is not
    // UTF-8.
    std::filesystem::copy_file(std::string(RALVO_BIN_DIR) + "/Click.wav", folder + "/Click.wav");
    EXPECT_TRUE(plat.PlayWave(folder + "/Click.wav"));

    std::ofstream(folder + "/Ralvo.HLP") << "<html><body><img src=\"pic.png\"></body></html>";
    std::ofstream(folder + "/pic.png") << "png";
    HelpViewer viewer;
    ASSERT_TRUE(viewer.Show(folder + "/Ralvo.HLP", kHelpFinder, 0));
    const QStringList paths = viewer.widget()->searchPaths();
    // The viewer resolves pictures through one search path, which must point at the real folder.
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(QFileInfo(paths[0] + "/pic.png").isFile()) << paths[0].toStdString();
    viewer.Close();
}

TEST_F(QtPlatformTest, APlayersInputOrTheBoundEndsAWait) {
    // Other events are handled meanwhile; the player's press ends the wait, and reaches the
    // game in it.
    bool other = false;
    // A timer that fires during the wait shows that other events are handled meanwhile.
    QTimer::singleShot(5, [&] { other = true; });
    QTimer::singleShot(20, [&] { emit plat.picture(kBasePic)->pressed(1, 3, 4); });
    // -1 waits without bound; only the player's press at 20 ms ends it.
    plat.WaitForEvents(-1);
    EXPECT_TRUE(other);
    EXPECT_EQ(sink.log, std::vector<std::string>{"board 1 3.000000 4.000000"});
    // Nothing pending: the bound ends the wait, on the game clock exactly.
    const uint32_t before = plat.TickCount();
    plat.WaitForEvents(20);
    EXPECT_EQ(plat.TickCount() - before, 20u);
    plat.WaitForEvents(0);
    EXPECT_EQ(plat.TickCount() - before, 21u) << "a pass costs a millisecond";
}

TEST_F(QtPlatformTest, ClosingTheWindowAsksTheGame) {
    ShowActive();
    plat.window()->close();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"close"}));
    // The close is only reported; the window stays up until the game acts.
    EXPECT_TRUE(plat.window()->isVisible());
}

}  // namespace
}  // namespace ralvo

namespace ralvo {
namespace {

// The child process reports what reached the game on stderr, where the death test can see it.
struct LoudSink : Recorder {
    // Must be set before events arrive, because two handlers call back into the platform.
    QtPlatform* plat = nullptr;
    void Say(const std::string& s) { std::fprintf(stderr, "game: %s\n", s.c_str()); }
    void OnMenuOpen(int id) override {
        Say("open " + MenuScriptName(id));
        // Disables Start on any menu open, so a later scripted Start is refused.
        plat->SetMenuItem(MenuStart, {"スタート(&G)", true, false, false});
    }
    void OnMenuCommand(int id) override {
        Say("menu " + MenuScriptName(id));
        // The answer comes from the script's earlier "answer" line, queued for this InputBox.
        if (id == MenuScore) Say("input " + plat->InputBox("ラルボ", "名前", ""));
    }
    void OnBoardMouseDown(int b, double x, double y) override {
        // Coordinates are printed as integers to keep the expected pattern short.
        Say("board " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + " " +
            std::to_string(static_cast<int>(y)));
    }
    void OnKeyDown(int code) override { Say("key " + std::to_string(code)); }
    void OnCloseRequest() override { Say("close"); }
    void OnSessionEnd() override { Say("session end"); }
    void OnFocusChange(bool active) override { Say(active ? "focus in" : "focus out"); }
    void OnSlowDisplay() override { Say("slow display"); }
};

// Runs in the death-test child and returns only by ending the process: the loop below never exits.
void RunScriptToTheEnd(const std::string& text, const std::string& snapFile) {
    QtPlatform plat;
    LoudSink sink;
    sink.plat = &plat;
    plat.SetEventSink(&sink);
    plat.BuildMenus(MenuTree());
    Image base(688, 506, MakeRgb(1, 2, 3));
    Image next(84, 506);
    plat.AttachPictures(&base, &next);
    plat.SetClientSize(772, 506);
    plat.ShowWindow();
    // A snap step is appended, so the board picture is saved to snapFile at the end.
    ScriptParseResult parsed = ParseScript(text + "snap BasePic " + snapFile + "\n");
    // _Exit ends the child at once with code 3, which fails the expected exit code 0.
    if (!parsed.ok()) std::_Exit(3);
    plat.RunScript(parsed.steps);
    for (;;) {
        plat.PumpEvents();
        plat.WaitForEvents(-1);
    }
}

TEST(QtScript, StepsRunThroughTheRealMenusAndEndTheProgram) {
    // The threadsafe style starts the binary again to run the child, which suits a process with a
    // QApplication.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this body again, so the file name must not be random.
    const std::string snap = testing::TempDir() + "ralvo_qt_script_board.png";
    // Removes a snapshot left by an earlier run, so the load below can only succeed on this run's
    // file.
    std::remove(snap.c_str());
    const std::string script =
        "menu MenuStart\n"
        "open MenuGame\n"
        "menu MenuStart\n"   // disabled by the open handler now
        "answer たろう\n"
        "menu MenuScore\n"
        "wait 30\n"
        "mouse board 2 40 50\n"
        "key 37\n"
        "close\n";
    // The pattern lists the expected lines in order, with anything allowed between them, including
    // the platform's "menu unavailable" and the "> @time wait" trace.
    EXPECT_EXIT(RunScriptToTheEnd(script, snap), testing::ExitedWithCode(0),
                "game: menu MenuStart\n.*game: open MenuGame\n.*menu unavailable MenuStart\n.*"
                "game: menu MenuScore\n.*game: input たろう\n.*> @[0-9]+ wait 30\n.*game: board 2 40 50\n.*"
                "game: key 37\n.*game: close\n.*end of script");
    // The child wrote the snapshot; (5, 5) must show the board colour (1, 2, 3).
    Image saved;
    ASSERT_TRUE(LoadPng(snap, saved));
    EXPECT_EQ(saved.At(5, 5), MakeRgb(1, 2, 3));
    std::remove(snap.c_str());
}

std::vector<ScriptStep> Steps(const std::string& text) {
    const ScriptParseResult parsed = ParseScript(text);
    // A parse error is recorded as a non-fatal failure with its message.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.steps;
}

TEST_F(QtPlatformTest, AWatchedReplayTakesFromThePlayerOnlyItsSpeedAndEsc) {
    ShowActive();
    plat.SetCaption("ラルボ");
    bool finished = false;
    // The replay gets its steps and two callbacks; the second runs when watching ends.
    ASSERT_TRUE(plat.WatchReplay(Steps("key 39\nwait 60000\nkey 40\n"), {[] { return false; }, [&] { finished = true; }}));
    // Runs until the replay's first key has reached the game.
    RunGame([&] { return !sink.log.empty(); }, 2000);
    EXPECT_TRUE(plat.Watching());
    // The player's key, click and menu command go nowhere; the replay's key went in.
    QTest::keyClick(plat.window(), Qt::Key_Space);
    emit plat.picture(kBasePic)->pressed(1, 10, 10);
    plat.action(MenuStart)->trigger();
    QMenuBar* bar = plat.window()->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(plat.action(MenuGame)).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus open for the replay alone";
    EXPECT_EQ(sink.log, std::vector<std::string>{"key 39"});

    // 4: the game's clock runs four times as fast, and the caption says so.
    QTest::keyClick(plat.window(), Qt::Key_4);
    EXPECT_EQ(plat.Speed(), 4);
    EXPECT_NE(plat.window()->windowTitle().indexOf(QStringLiteral("4×")), -1) << plat.window()->windowTitle().toStdString();
    QElapsedTimer real;
    real.start();
    const uint32_t start = plat.TickCount();
    RunGame([] { return false; }, 200);
    // The game clock must run at least three times as fast as real time, leaving slack below four.
    EXPECT_GE(plat.TickCount() - start, 3 * real.elapsed());
    QTest::keyClick(plat.window(), Qt::Key_1);
    EXPECT_EQ(plat.Speed(), 1);

    // Esc stops it before its last key, and gives the window back.
    QTest::keyClick(plat.window(), Qt::Key_Escape);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(plat.Watching());
    EXPECT_EQ(plat.window()->windowTitle(), QStringLiteral("ラルボ"));
    // After watching, the player's keys reach the game again.
    QTest::keyClick(plat.window(), Qt::Key_Space);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key 39", "key 32"}));
}

TEST_F(QtPlatformTest, AWatchedGameThatIsPausedIsNotWaitedFor) {
    ShowActive();
    bool finished = false;
    QElapsedTimer real;
    real.start();
    ASSERT_TRUE(plat.WatchReplay(Steps("key 80\nwait 60000\nkey 80\nwait 10\n"),
                                 {[this] { return sink.log.size() == 1; }, [&] { finished = true; }}));
    EXPECT_TRUE(RunGame([&] { return finished; }, 5000));
    EXPECT_LT(real.elapsed(), 5000);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key 80", "key 80"}));
    EXPECT_FALSE(plat.Watching());
}

TEST_F(QtPlatformTest, TheGameTimerKeepsItsPlaceWhenTheSpeedChanges) {
    // A long wait keeps the replay watching while the speed is changed.
    ASSERT_TRUE(plat.WatchReplay(Steps("wait 60000\n"), {}));
    plat.SetGameTimer(true);
    plat.SetSpeed(4);
    // A game second is a quarter of a real one now.
    EXPECT_TRUE(RunGame([&] { return std::count(sink.log.begin(), sink.log.end(), "tick") >= 3; }, 1500));
    plat.StopWatching();
    // Stopping the watch resets the speed to 1.
    EXPECT_EQ(plat.Speed(), 1);
    plat.SetGameTimer(false);
}

}  // namespace
}  // namespace ralvo
