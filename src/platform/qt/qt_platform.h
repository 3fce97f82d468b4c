// The real window: a Qt main window with the menu bar, the two pictures, the
// board message label and the title picture, plus dialogs, sound, help and timers.
#pragma once
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QSoundEffect>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_clock.h"
#include "platform/platform.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/picture_widget.h"
#include "platform/qt/pixel_font.h"
#include "platform/qt/raw_path.h"
#include "platform/script.h"

class QApplication;
class QAction;
class QMenu;
class QSoundEffect;
class QTextBrowser;
class QTranslator;

namespace ralvo {

class FormDialog;

// Qt's key code to the Windows virtual-key code the game expects; 0 when the key has none.
int WindowsKeyCode(int qtKey);
// Qt's mouse button to the game's button number (1 left, 2 right, 4 middle); 0 for others.
int WindowsMouseButton(Qt::MouseButton button);

// A font that has Japanese glyphs (the Japanese interface, and the language menu in English).
void InstallJapanese(QApplication& app);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    EventSink* sink = nullptr;
    // A key the game takes (its Windows code), and a request to close the window.
    std::function<void(int)> onKey;
    std::function<void()> onClose;
    // The window became active (true) or inactive or minimised (false).
    std::function<void(bool)> activationChanged;
    // Sees every key first (its Windows code); true when it took the key.
    std::function<bool(int)> keyFilter;
    // While it says so, the menu bar opens nothing for the mouse or the keyboard.
    std::function<bool()> menusBlocked;

    // After every move, the window system's ones too (a frame put round the window).
    std::function<void()> onMoved;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Tab and the arrows belong to the game, not to focus navigation.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The client area: black wherever the pictures do not cover it.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);
    std::function<void()> onResized;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class QtPlatform : public Platform {
public:
    // Needs a QApplication that lives longer than this object.
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // ClockService
    // The game clock, paced to real time (see qt_events.cpp).
    uint32_t TickCount() override;
    uint32_t DrawingTickCount() override;
    void Sleep(int ms) override;
    int64_t UnixTime() override;
    // TimerService
    void SetGameTimer(bool enabled) override;
    bool GameTimerEnabled() const override;
    void HoldGameTimer() override;
    void ResumeGameTimer() override;
    // EventService
    void SetEventSink(EventSink* sink) override;
    void PumpEvents() override;
    void WaitForEvents(int timeoutMs) override;
    // DialogService
    void MessageBox(const std::string& text, const std::string& title, int style,
                    const std::string& helpFile = {}, int helpTopic = 0) override;
    std::string InputBox(const std::string& title, const std::string& prompt,
                         const std::string& defaultText) override;
    void Beep() override;
    // SoundService
    int WaveOutDeviceCount() override;
    bool PlayWave(const std::string& path) override;
    // DisplayService
    int DisplayWidth() override;
    int DisplayHeight() override;
    std::string ThousandsSeparator() override;
    // HelpService
    bool WinHelp(const std::string& helpFile, int command, int data) override;
    bool DrawingCallFails(int) override { return false; }
    // WindowService
    void SetCaption(const std::string& caption) override;
    void BuildMenus(const std::vector<MenuItemDef>& items) override;
    void SetMenuItem(int id, const MenuItemState& state) override;
    void AttachPictures(const Image* basePic, const Image* nextPic) override;
    void SetClientSize(int clientW, int clientH) override;
    void SetPictureVisible(PictureId pic, bool visible) override;
    void RefreshPicture(PictureId pic) override;
    std::pair<int, int> MeasureLabel(const std::string& text, int pointSize) override;
    void ShowLabel(const std::string& text, int pointSize, Rgb color, int style, int x, int y) override;
    void HideLabel() override;
    void ShowBoardCover(const std::string& text) override;
    void HideBoardCover() override;
    void ShowTitle(const Image& title, int x, int y, const std::string& hints) override;
    void HideTitle() override;
    void ShowWindow() override;
    void SetFullScreen(bool on) override;
    bool FullScreen() const override { return fullScreen_; }
    void PlaceWindow(WindowPoint at) override;
    std::optional<WindowPoint> MovedWindowPosition() const override;
    // GameDialogService
    void ScoreDialog(const ScoreDialogView& view, const ScoreDialogActions& actions) override;
    void AboutDialog(const std::string& verTxt, const std::string& licence, const std::function<void()>& help) override;
    int ReplayDialog(const std::vector<ReplayRowView>& rows) override;
    bool WatchReplay(std::vector<ScriptStep> steps, WatchHooks hooks) override;
    void StopWatching() override;
    bool Watching() const { return watch_.has_value(); }
    // How many game milliseconds pass in a real one: 1, or 2 or 4 while a replay is watched.
    int Speed() const { return speed_; }
    void SetSpeed(int speed);
    // Platform
    [[noreturn]] void Terminate(int exitCode) override;
    void Note(const std::string& text) override;
    // Also swaps Qt's own texts of standard buttons (OK, Cancel ...).
    Language SetLanguage(Language lang) override;

    void SetWindowIcon(const Image& icon);
    // The glyph strip of the board label's pixel lettering (see PixelFont); without it, or for a
    // text it lacks a glyph for, the label uses an ordinary font.
    void SetLabelFont(const Image& strip);

    // Answers queued here are taken by the next InputBox calls instead of a dialog.
    void QueueInputAnswer(const std::string& text) { queued_.answers.push_back(text); }
    // Names queued for the score dialog's name box (by a script's name steps).
    void QueueNameAnswer(const std::string& text) { queued_.names.push_back(text); }

    // Plays the steps on the game clock as the headless back end does, paced to real time,
    // from the next event pass; the player's inputs are not taken meanwhile. Each step is
    // logged to stderr; once the last step has run (and its wait is over) the program ends
    // with code 0.
    void RunScript(std::vector<ScriptStep> steps);
    bool ScriptRunning() const { return scriptActive_; }
    // Called by the dump step; the game side sets it.
    std::function<void(const std::string&)> onDump;

    // For tests and scripted runs.
    MainWindow* window() { return window_.get(); }
    QWidget* client() { return client_; }
    // Device pixels of the screen for one pixel of the game's pictures.
    int zoom() const { return zoom_; }
    PictureWidget* picture(PictureId pic) { return pic == kBasePic ? basePic_ : nextPic_; }
    QLabel* boardLabel() { return label_; }
    QLabel* boardCover() { return cover_; }
    PictureWidget* titlePicture() { return title_; }
    QLabel* titleHints() { return hints_; }
    QTextBrowser* helpViewer() { return help_.widget(); }
    // The action of a menu item; for a top-level menu its menu action. Null when unknown.
    QAction* action(int id) const;
    QMenu* menu(int id) const;
    EventSink* sink() const { return sink_; }
    // The game's dialog now open, or null.
    FormDialog* openDialog() const { return dialog_; }

private:
    // Device pixels for one logical pixel: the window's (whole) device pixel ratio.
    int Ratio() const;
    // The window's frame round the client area (borders, title and menu bar), logical pixels.
    QSize FrameSize() const;
    // The zoom at which the window, frame and all, fits the screen it is on.
    int WindowedZoom() const;
    // Sizes the client area for the pictures at the windowed zoom (not in full screen).
    void SizeWindowed();
    // Places the pictures, the title and the label at the zoom (chosen here in full screen).
    void Arrange();
    // Puts w's top-left at device pixel `at` of its parent, for a picture of `pixels`.
    void Place(PictureWidget* w, QPoint at, QSize pixels);
    void PlaceLabel();
    // Sizes the board cover and its text to the board's zoom.
    void PlaceCover();
    void PlaceTitle();
    // The window system has framed or moved the window: the zoom may fit better now.
    void WindowMoved();
    void CentreWindow();
    // Game time as real time has it now.
    int64_t GameTimeFromReal() const;
    // Real time goes on from the game clock as it stands (after a blocking wait or a stall).
    void Rebase();
    // Runs the tick and the script steps due now.
    void PumpGame();
    // Ends the wait, and with it the pass, at game time `at`.
    void EndPass(int64_t at);
    bool WatchedGamePaused() const;
    // A player's input: it ends the wait at its game millisecond, and runs after what falls due then.
    void InputNow(const ScriptStep& step);
    void ScriptRanOut();
    void RunStep(const ScriptStep& step);
    // The open dialog has its answer (a name queued for it is typed now).
    bool DialogAnswered();
    bool MenuAvailable(int id) const;
    void ApplyLabelFont(int pointSize);
    QWidget* DialogOwner();
    // Runs one of the game's dialogs modally; a script goes on inside it.
    void ExecDialog(FormDialog& dialog);
    // Types a queued name into the open dialog's name box (then OK follows); false if it takes none.
    bool GiveNameToDialog();
    // The label's picture in the pixel lettering, or nothing when the strip cannot write text.
    std::optional<QImage> PixelCaption(const std::string& text, int pointSize, Rgb color) const;
    // Real milliseconds for game ones at the speed set.
    int RealMs(int64_t gameMs) const;
    // The player's key while a replay is watched: 1, 2, 4 set the speed, Esc stops; the rest
    // is not the player's to give.
    bool WatchingKey(int code);
    void EndWatching();
    void ShowCaption();

    // While a message or input box is open the game stands still; it goes on from there.
    class BlockingBox {
    public:
        explicit BlockingBox(QtPlatform& p) : p_(p) { ++p_.blocking_; }
        ~BlockingBox() {
            --p_.blocking_;
            p_.Rebase();
        }
        BlockingBox(const BlockingBox&) = delete;
        BlockingBox& operator=(const BlockingBox&) = delete;

    private:
        QtPlatform& p_;
    };
    // A mouse press as a step.
    static ScriptStep MouseStep(bool onBoard, int button, double x, double y);

    EventSink* sink_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    ClientArea* client_ = nullptr;
    QSize pictures_;  // the client area in picture pixels, as the game asked
    int zoom_ = 1;
    QPoint origin_;  // device pixels of the client area where the pictures begin
    bool fullScreen_ = false;
    // Where the window stood before full screen, with its frame and without.
    QPoint normalPos_;
    QRect normalGeometry_;
    // The game's place for the window: where it put it last, and a remembered one to use.
    QPoint placed_;
    std::optional<QPoint> wanted_;
    // The board label as last shown, to place it again at another zoom.
    struct LabelShown {
        int pointSize = 0, x = 0, y = 0;
        std::optional<QImage> pixels;  // the pixel lettering; nothing: an ordinary font
    };
    std::optional<LabelShown> labelShown_;
    QPoint titleAt_;  // picture pixels of the client area
    PictureWidget* nextPic_ = nullptr;
    PictureWidget* basePic_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* cover_ = nullptr;
    std::optional<std::string> coverText_;  // while the board is covered
    PictureWidget* title_ = nullptr;
    QLabel* hints_ = nullptr;  // the key hints under the title
    Image titleImage_;
    QLabel measure_;  // never shown: sizes the board label's text
    PixelFont labelFont_;
    HelpViewer help_;
    GameClock game_;
    // Real time: the game clock stood at anchorGame_ when real time stood at anchorReal_, and
    // runs speed_ times as fast (more while a replay is watched).
    QElapsedTimer real_;
    int64_t anchorReal_ = 0, anchorGame_ = 0;
    int speed_ = 1;
    bool timerFired_ = false;  // a tick has run in this pass
    bool waiting_ = false;     // in WaitForEvents
    bool waitEnded_ = false;   // an input ended the wait
    std::optional<int64_t> waitTarget_;
    int blocking_ = 0;  // a message or input box is open: the game stands still
    bool windowActive_ = true;          // as last told to the game: only changes are told
    QTimer wake_;
    std::map<int, QAction*> actions_;
    std::map<int, QMenu*> menus_;
    // A wave and its player; the file is kept open while a path not in UTF-8 needs it.
    struct Sound {
        explicit Sound(const std::string& path) : file(path) {}
        RawPath file;
        QSoundEffect effect;
    };
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    ScriptAnswers queued_;
    bool scriptActive_ = false;
    bool snapFailed_ = false;  // a snap step could not write its file: the program ends with 1
    std::map<int, int> parents_;
    QIcon icon_;
    // Qt's own Japanese texts, installed while the game shows Japanese.
    std::unique_ptr<QTranslator> qtJapanese_;
    bool qtJapaneseInstalled_ = false;
    FormDialog* dialog_ = nullptr;
    bool dialogDone_ = false;   // the open dialog has its answer and is about to close
    bool dialogFinished_ = false;  // the open dialog is closed
    std::optional<WatchHooks> watch_;  // a replay is being watched
    std::string caption_;              // as the game set it
};

}  // namespace ralvo
