// The game's own dialogs in the real window: their forms laid out from twips,
// their buttons, and a script answering them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/qt/about_dialog.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_dialog.h"
#include "platform/qt/score_dialog.h"

namespace ralvo {
namespace {

// A plain green 64×64 picture, so each form has an icon to show and IconPlaces finds the labels
// that carry it.
QIcon TestIcon() {
    QPixmap pix(64, 64);
    pix.fill(QColor(0, 128, 0));
    return QIcon(pix);
}

// Ten rows "1".."10" with the given row being named.
ScoreDialogView View(int nameRow) {
    // Row r gets rank r+1, score (10-r)*1000, one clear and the name 名前 plus r+1. Row index 9, for
    // example, reads "10", "1000", "1", "名前10", which are the texts checked further down. A
    // nameRow of -1 names no row, so no name box is shown.
    ScoreDialogView v;
    for (int r = 0; r < 10; ++r)
        v.rows[static_cast<size_t>(r)] = {std::to_string(r + 1), std::to_string((10 - r) * 1000), "1",
                                          "名前" + std::to_string(r + 1)};
    v.nameRow = nameRow;
    v.nameMaxLength = 99;
    return v;
}

// Records each action the form triggers, in order, so a test can compare the whole sequence. "ok "
// is logged with the name after it, so an empty name leaves "ok " with its trailing blank.
struct Calls {
    std::vector<std::string> log;
    ScoreDialogActions Actions() {
        ScoreDialogActions a;
        // Both actions capture this, so a Calls object must outlive every form built from its
        // Actions().
        a.ok = [this](const std::string& name) { log.push_back("ok " + name); };
        a.clear = [this] {
            log.push_back("clear");
            // The form shows this table after Clear. It names no row, which is why the name box
            // hides once Clear is clicked.
            return View(-1);
        };
        return a;
    }
};

QRect Geometry(const QWidget* w) { return w->geometry(); }

// The labels of a form with a picture, by position.
std::vector<QRect> IconPlaces(const QWidget& form) {
    // The expected vectors list the pictures in the order findChildren returns the labels.
    std::vector<QRect> out;
    for (const QLabel* l : form.findChildren<QLabel*>())
        if (!l->pixmap().isNull()) out.push_back(l->geometry());
    return out;
}

// Text as an input method hands it over once the player confirms it.
void TypeThroughInputMethod(QWidget* w, const QString& text) {
    // Only a commit string is set, with no preedit. Japanese text reaches the line edit the way a
    // confirmed input method composition does, without any key events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Focus checks only hold once the window is active. A failing ASSERT here returns from this helper
// only; the calling test still goes on.
void ShowAndActivate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The form is 459×350 pixels. At 15 twips to the pixel, the 720 + 360 * 2 = 1440 twips of row
// index 2 come to the y of 96 expected below.
TEST(QtScoreForm, LaidOutFromTheFormsTwips) {
    Calls calls;
    ScoreForm form(nullptr, TestIcon(), Texts(), calls.Actions());
    form.Show(View(2));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ラルボのスコア"));
    EXPECT_EQ(form.size(), QSize(459, 350));

    std::vector<std::pair<QString, QRect>> headings;
    // Only the four heading labels sit at y 16, so this picks them out from the table cells.
    for (const QLabel* l : form.findChildren<QLabel*>())
        if (l->y() == 16) headings.emplace_back(l->text(), l->geometry());
    const std::vector<std::pair<QString, QRect>> expectedHeadings = {
        {"順位", QRect(32, 16, 41, 17)},
        {"得点", QRect(80, 16, 81, 17)},
        {"クリア", QRect(160, 16, 65, 17)},
        {"名前", QRect(224, 16, 193, 17)},
    };
    EXPECT_EQ(headings, expectedHeadings);

    // Row 3 (index 2) sits at 720 + 360 * 2 twips.
    EXPECT_EQ(Geometry(form.cell(2, 0)), QRect(40, 96, 25, 17));
    EXPECT_EQ(Geometry(form.cell(2, 1)), QRect(88, 96, 65, 17));
    EXPECT_EQ(Geometry(form.cell(2, 2)), QRect(176, 96, 33, 17));
    EXPECT_EQ(Geometry(form.cell(2, 3)), QRect(232, 96, 185, 17));
    // Rank and clears are centred, the score is right-aligned and the name left-aligned.
    EXPECT_TRUE(form.cell(9, 0)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(form.cell(9, 1)->alignment() & Qt::AlignRight);
    EXPECT_TRUE(form.cell(9, 2)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(form.cell(9, 3)->alignment() & Qt::AlignLeft);
    EXPECT_EQ(form.cell(9, 0)->text(), QStringLiteral("10"));
    EXPECT_EQ(form.cell(9, 1)->text(), QStringLiteral("1000"));
    EXPECT_EQ(form.cell(9, 3)->text(), QStringLiteral("名前10"));

    EXPECT_EQ(Geometry(form.okButton()), QRect(120, 304, 97, 33));
    EXPECT_EQ(Geometry(form.clearButton()), QRect(248, 304, 97, 33));
    EXPECT_EQ(form.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.clearButton()->text(), QStringLiteral("クリア"));
    EXPECT_EQ(IconPlaces(form), (std::vector<QRect>{QRect(32, 304, 32, 32), QRect(400, 304, 32, 32)}));

    // The name box covers the name of the row being named, and has the focus.
    EXPECT_EQ(Geometry(form.nameBox()), QRect(232, 96, 193, 19));
    EXPECT_TRUE(form.cell(2, 3)->isHidden());
    EXPECT_FALSE(form.cell(3, 3)->isHidden());
    EXPECT_EQ(form.nameBox()->maxLength(), 99);
    ShowAndActivate(form);
    EXPECT_EQ(QApplication::focusWidget(), form.nameBox());
    // Tab from the name box goes straight to OK.
    EXPECT_EQ(form.nameBox()->nextInFocusChain(), form.okButton());

    // Light grey 192, black rules under the headings and under the table.
    const QImage pic = form.grab().toImage();
    EXPECT_EQ(pic.pixelColor(3, 3), QColor(192, 192, 192));
    EXPECT_EQ(pic.pixelColor(50, 40), QColor(Qt::black));
    EXPECT_EQ(pic.pixelColor(300, 288), QColor(Qt::black));
    EXPECT_EQ(pic.pixelColor(76, 40), QColor(192, 192, 192)) << "between two rules";
}

// The name typed before Clear is dropped: Clear shows View(-1), the box hides, focus moves to OK,
// and OK then reports an empty name.
TEST(QtScoreForm, ClearShowsTheEmptyTableAndOkTakesTheName) {
    Calls calls;
    ScoreForm form(nullptr, TestIcon(), Texts(), calls.Actions());
    form.Show(View(0));
    ShowAndActivate(form);
    TypeThroughInputMethod(form.nameBox(), QStringLiteral("はなこ"));
    EXPECT_EQ(form.nameBox()->text(), QStringLiteral("はなこ"));
    form.clearButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.nameBox()->isHidden());
    EXPECT_FALSE(form.cell(0, 3)->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), form.okButton());
    form.okButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"clear", "ok "}));

    // Leading and trailing blanks are kept. Typed " Ta" plus committed "ろう " arrive as " Taろう ",
    // hence the two blanks after "ok" in the log. Escape leaves the form open; Return acts as OK.
    ScoreForm again(nullptr, TestIcon(), Texts(), calls.Actions());
    again.Show(View(4));
    ShowAndActivate(again);
    QTest::keyClicks(again.nameBox(), QStringLiteral(" Ta"));
    TypeThroughInputMethod(again.nameBox(), QStringLiteral("ろう "));
    QTest::keyClick(again.nameBox(), Qt::Key_Escape);
    EXPECT_TRUE(again.isVisible()) << "Escape does not close the form";
    QTest::keyClick(again.nameBox(), Qt::Key_Return);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(calls.log.back(), "ok  Taろう ");
}

TEST(QtScoreForm, ALongNameIsCutBetweenCharactersToItsColumnAndShownWholeOnHover) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x82");  // outside the BMP: two UTF-16 units
    const struct {
        const char* name;
        QString gamer;
        bool cut;
    } cases[] = {
        {"short name as it is", QStringLiteral("はなこ"), false},
        {"99 Japanese characters", QString(99, QChar(0x30E9)), true},
        {"letters of two units each", emoji.repeated(60), true},
        {"markup stays text", QStringLiteral("<b>bold</b>").repeated(20), true},
    };
    Calls calls;
    ScoreForm form(nullptr, TestIcon(), Texts(), calls.Actions());
    // One form is reused, so each Show must replace the previous case's row texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreDialogView view = View(-1);
        view.rows[0].gamer = c.gamer.toStdString();
        form.Show(view);
        const QLabel* label = form.cell(0, 3);
        const QString shown = label->text();
        // Every case must fit its column, whether cut or not.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
        if (!c.cut) {
            EXPECT_EQ(shown, c.gamer);
            EXPECT_EQ(label->toolTip(), QString());
            continue;
        }
        // A cut name ends in U+2026. What comes before it is a non-empty prefix of the full name
        // and never ends on a high surrogate, so no two-unit letter is split.
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        const QString kept = shown.chopped(1);
        EXPECT_TRUE(c.gamer.startsWith(kept));
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_FALSE(kept.back().isHighSurrogate()) << "no letter is cut in half";
        const QString tip = label->toolTip();
        // The tooltip holds the full name. If Qt would read it as rich text, it is turned back to
        // plain text first, so "<b>bold</b>" must come back literally.
        EXPECT_EQ(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip, c.gamer);
    }
}

// A true last field shows "★" in column 0, and false leaves it empty. The first row starts
// selected, so Play is enabled at once.
TEST(QtReplayList, ShowsEachReplayAndPlaysTheOneChosen) {
    const std::vector<ReplayRowView> rows = {{"2026-12-13 02:37:37 UTC", "上級", "10 × 8", "1,234", "3", true},
                                             {"2026-12-12 20:00:00 UTC", "初級", "8 × 6", "0", "0", false}};
    ReplayListDialog list(nullptr, TestIcon(), Texts(), rows);
    ASSERT_EQ(list.table()->rowCount(), 2);
    const char* first[] = {"★", "2026-12-13 02:37:37 UTC", "上級", "10 × 8", "1,234", "3"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list.table()->item(0, c)->text(), QString::fromUtf8(first[c])) << c;
    EXPECT_EQ(list.table()->item(1, 0)->text(), QString()) << "not a game of the table";
    EXPECT_TRUE(list.playButton()->isEnabled()) << "the first row is chosen to begin with";
    list.table()->selectRow(1);
    // exec() blocks in its own loop, so the click is queued beforehand with a zero timer and fires
    // inside that loop.
    QTimer::singleShot(0, list.playButton(), &QPushButton::click);
    list.exec();
    EXPECT_EQ(list.Chosen(), 1);

    // With no rows Play stays disabled, and a rejected dialog reports -1.
    ReplayListDialog none(nullptr, TestIcon(), Texts(), {});
    EXPECT_FALSE(none.playButton()->isEnabled());
    QTimer::singleShot(0, &none, &QDialog::reject);
    none.exec();
    EXPECT_EQ(none.Chosen(), -1);
}

// The labels' texts of a form, in the order they were made.
std::vector<QString> LabelTexts(const QWidget& form) {
    // Empty labels are skipped. Before Show fills the table, only the four headings carry text,
    // which is all the expected vectors hold.
    std::vector<QString> out;
    for (const QLabel* l : form.findChildren<QLabel*>())
        if (!l->text().isEmpty()) out.push_back(l->text());
    return out;
}

TEST(QtForms, SpeakTheLanguageShownAndTellAnEnglishPlayerWhatTheNameBoxCannotHold) {
    Texts english;
    // The English catalogue is read from the build directory given by RALVO_BIN_DIR. The test
    // stops here if it cannot load, since every later check depends on it.
    ASSERT_TRUE(english.LoadEnglish(std::string(RALVO_BIN_DIR) + "/" + kEnglishCatalogue));
    english.SetLanguage(kLangEnglish);
    Calls calls;
    ScoreForm en(nullptr, TestIcon(), english, calls.Actions());
    EXPECT_EQ(en.windowTitle(), QStringLiteral("Ralvo Scores"));
    EXPECT_EQ(LabelTexts(en), (std::vector<QString>{"Rank", "Score", "Clears", "Name"}));
    EXPECT_EQ(en.clearButton()->text(), QStringLiteral("Clear"));
    EXPECT_TRUE(en.nameBox()->placeholderText().contains(QStringLiteral("é, ü, ß")));
    // Default Texts give the Japanese form, which has no placeholder.
    ScoreForm ja(nullptr, TestIcon(), Texts(), calls.Actions());
    EXPECT_EQ(LabelTexts(ja), (std::vector<QString>{"順位", "得点", "クリア", "名前"}));
    EXPECT_EQ(ja.nameBox()->placeholderText(), QString()) << "the Japanese form is as designed";

    AboutForm about(nullptr, TestIcon(), english, QStringLiteral("Ralvo V2.0"), QStringLiteral("MIT"), [] {});
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Ralvo"));
    EXPECT_EQ(about.helpButton()->text(), QStringLiteral("Help"));
}

// Help calls its function and keeps the form open; only OK closes it. Black at x 16 and x 256 on
// row 104 marks the ends of the rule, with grey above it.
TEST(QtAboutForm, LaidOutFromTheFormsTwipsWithHelpThatKeepsItOpen) {
    int helps = 0;
    AboutForm form(nullptr, TestIcon(), Texts(), QStringLiteral("ラルボ V2.0"), QStringLiteral("MIT ライセンスで配布しています"),
                   [&] { ++helps; });
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ラルボのバージョン情報"));
    EXPECT_EQ(form.verTxt()->text(), QStringLiteral("ラルボ V2.0"));
    EXPECT_EQ(Geometry(form.verTxt()), QRect(80, 16, 113, 17));
    EXPECT_EQ(form.licence()->text(), QStringLiteral("MIT ライセンスで配布しています"));
    EXPECT_EQ(Geometry(form.licence()), QRect(16, 56, 240, 17));
    EXPECT_EQ(Geometry(form.okButton()), QRect(24, 120, 97, 33));
    EXPECT_EQ(Geometry(form.helpButton()), QRect(152, 120, 97, 33));
    EXPECT_EQ(form.helpButton()->text(), QStringLiteral("ヘルプ"));
    EXPECT_EQ(IconPlaces(form), (std::vector<QRect>{QRect(16, 8, 32, 32)}));
    ShowAndActivate(form);
    const QImage pic = form.grab().toImage();
    EXPECT_EQ(pic.pixelColor(16, 104), QColor(Qt::black));
    EXPECT_EQ(pic.pixelColor(256, 104), QColor(Qt::black));
    EXPECT_EQ(pic.pixelColor(100, 80), QColor(192, 192, 192));

    form.helpButton()->click();
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(form.isVisible());
    form.okButton()->click();
    EXPECT_FALSE(form.isVisible());
}

// With a name queued, ScoreDialog answers with OK itself and returns. The log is complete by then,
// and no dialog remains open.
TEST(QtGameDialogs, AQueuedNameIsTypedAndTakenByOk) {
    QtPlatform plat;
    Calls calls;
    plat.QueueNameAnswer("はなこ");
    plat.ScoreDialog(View(3), calls.Actions());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"ok はなこ"}));
    EXPECT_EQ(plat.openDialog(), nullptr);
}

// Each zero timer must be queued before its blocking call. It fires inside that dialog's loop and
// closes the dialog through its frame, which runs neither ok, clear nor help.
TEST(QtGameDialogs, ClosingByTheFrameCallsNothing) {
    QtPlatform plat;
    Calls calls;
    int helps = 0;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    plat.ScoreDialog(View(3), calls.Actions());
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    plat.AboutDialog("ラルボ V2.0", "MIT", [&] { ++helps; });
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(helps, 0);
}

// A game whose key 1 opens the score table with its name box; every key is told.
struct TableSink : EventSink {
    QtPlatform* plat = nullptr;
    Calls calls;
    // Set by a timer queued just before ScoreDialog. If a modal dialog ran its own loop, the timer
    // would find it active.
    bool seen = false;  // a dialog was on the screen
    void OnKeyDown(int code) override {
        calls.log.push_back("key " + std::to_string(code));
        // Key 49 in the script is '1', the only key that opens the table. Every other key is just
        // logged.
        if (code != '1') return;
        QTimer::singleShot(0, [this] { seen = seen || QApplication::activeModalWidget() != nullptr; });
        plat->ScoreDialog(View(0), calls.Actions());
    }
    void OnMenuOpen(int) override {}
    void OnMenuCommand(int) override {}
    void OnBoardMouseDown(int, double, double) override {}
    void OnNextMouseDown(int, double, double) override {}
    void OnGameTimer() override {}
    void OnCloseRequest() override {}
    void OnSessionEnd() override {}
    void OnFocusChange(bool) override {}
    void OnSlowDisplay() override {}
};

// "key 49" opens the dialog, "wait 40" passes game time, "name はなこ" answers it and "key 32"
// follows. The loop is capped at 1000 passes, so a replay that never finishes fails instead of
// hanging.
TEST(QtGameDialogs, AWatchedReplayGoesThroughTheDialogsUnseenAtTheirMoments) {
    QtPlatform plat;
    TableSink sink;
    sink.plat = &plat;
    plat.SetEventSink(&sink);
    const ScriptParseResult parsed = ParseScript("key 49\nwait 40\nname はなこ\nkey 32\nwait 5\n");
    ASSERT_TRUE(parsed.ok());
    bool finished = false;
    ASSERT_TRUE(plat.WatchReplay(parsed.steps, {{}, [&] { finished = true; }}));
    const uint32_t began = plat.TickCount();
    uint32_t closedAt = 0;
    for (int pass = 0; pass < 1000 && !finished; ++pass) {
        plat.PumpEvents();
        // The first pass on which the log holds two entries is when the ok has arrived. The tick
        // difference of 40 shows the answer came at the scripted moment, not at once.
        if (closedAt == 0 && sink.calls.log.size() >= 2) closedAt = plat.TickCount();
        plat.WaitForEvents(-1);
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sink.seen) << "watching shows no dialog";
    EXPECT_EQ(sink.calls.log, (std::vector<std::string>{"key 49", "ok はなこ", "key 32"}));
    EXPECT_EQ(closedAt - began, 40u) << "the dialog took its answer at its game millisecond";
}

// The child process reports what reached the game on stderr, where the death test can see it.
struct DialogSink : EventSink {
    QtPlatform* plat = nullptr;
    void Say(const std::string& s) { std::fprintf(stderr, "game: %s\n", s.c_str()); }
    void OnMenuOpen(int) override {}
    void OnMenuCommand(int id) override {
        Say("menu " + MenuScriptName(id));
        // Only the score menu opens the dialog. ScoreDialog blocks until the dialog closes, so
        // "closed" always follows that dialog's answers.
        if (id != MenuScore) return;
        ScoreDialogActions a;
        a.ok = [this](const std::string& name) { Say("ok " + name); };
        // After Clear the table names row 1, which is why the script can then answer with a name.
        a.clear = [this] {
            Say("clear");
            return View(1);
        };
        plat->ScoreDialog(View(-1), a);
        Say("closed");
    }
    void OnBoardMouseDown(int, double, double) override {}
    void OnNextMouseDown(int, double, double) override {}
    void OnKeyDown(int) override {}
    void OnGameTimer() override {}
    void OnCloseRequest() override {}
    void OnSessionEnd() override {}
    void OnFocusChange(bool) override {}
    void OnSlowDisplay() override {}
};

// This runs in the death-test child. A script that fails to parse exits at once with code 3,
// failing the check for code 0. The endless loop never returns by itself; the test expects the
// child to print "end of script" and exit with 0.
void RunDialogScript(const std::string& text) {
    QtPlatform plat;
    DialogSink sink;
    sink.plat = &plat;
    plat.SetEventSink(&sink);
    plat.BuildMenus(MenuTree());
    plat.SetClientSize(772, 506);
    plat.ShowWindow();
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) std::_Exit(3);
    plat.RunScript(parsed.steps);
    for (;;) {
        plat.PumpEvents();
        plat.WaitForEvents(-1);
    }
}

TEST(QtScript, TheOpenDialogTakesTheStepsAndTheRestFollowsItsClosing) {
    // With the threadsafe style the child re-runs the test binary instead of being forked from
    // this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string script =
        "menu MenuScore\n"
        "menu MenuStart\n"  // the main window is blocked
        "wait 20\n"
        "dialog clear\n"    // the name box now shows
        "name はなこ\n"
        "menu MenuStart\n"  // after the dialog
        "wait 10\n"
        "menu MenuScore\n"
        "wait 10\n";         // the script ends with the dialog open: it is closed by its frame
    // "dialog blocks menu MenuStart" is not prefixed with "game:": the second menu step is refused
    // while the dialog is open. After the dialog closes, MenuStart reaches the game. The last
    // dialog, left open at the end of the script, closes by its frame, so "closed" follows without
    // any "ok".
    EXPECT_EXIT(RunDialogScript(script), testing::ExitedWithCode(0),
                "game: menu MenuScore\n.*dialog blocks menu MenuStart\n.*game: clear\n.*game: ok はなこ\n"
                "game: closed\n.*game: menu MenuStart\n.*game: menu MenuScore\n.*game: closed\n.*end of script");
}

}  // namespace
}  // namespace ralvo
