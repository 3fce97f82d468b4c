// What the game needs from the world, one interface per kind of service.
// Two back ends implement all of them: the Qt window (platform/qt) and the
// headless back end (platform/headless) used by tests and scripted runs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"
#include "platform/picture_id.h"
#include "platform/replay.h"
#include "platform/texts.h"

namespace ralvo {

// Receives the window's events; implemented by the game (shell/events).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void OnMenuOpen(int topMenuId) = 0;
    virtual void OnMenuCommand(int itemId) = 0;
    // button: 1 left, 2 right, 4 middle; x, y in pixels of the picture.
    virtual void OnBoardMouseDown(int button, double x, double y) = 0;
    virtual void OnNextMouseDown(int button, double x, double y) = 0;
    // Windows virtual-key codes: 13 Enter, 27 Escape, 32 Space, 37..40 arrows.
    virtual void OnKeyDown(int keyCode) = 0;
    virtual void OnGameTimer() = 0;
    virtual void OnCloseRequest() = 0;
    // The desktop session ends: no question may be asked any more.
    virtual void OnSessionEnd() = 0;
    // The window became inactive or was minimised (active = false), or came back. A menu
    // or one of the game's own dialogs taking the input is no such change.
    virtual void OnFocusChange(bool active) = 0;
    // The window found its display too slow for the game (a recorded game replays it).
    virtual void OnSlowDisplay() = 0;
};

// Millisecond counter and blocking wait.
class ClockService {
public:
    virtual ~ClockService() = default;
    virtual uint32_t TickCount() = 0;
    // Blocks the game for ms milliseconds; no event is handled meanwhile.
    virtual void Sleep(int ms) = 0;
    // Milliseconds for timing how long drawing takes. The window reads real time there while
    // a player plays; wherever a script or a replay decides the game it is TickCount, so the
    // display's speed changes nothing in it.
    virtual uint32_t DrawingTickCount() { return TickCount(); }
    // The date and time, in seconds since 1970 (UTC): only for the player to read, never for play.
    virtual int64_t UnixTime() = 0;
};

// The 1000 ms game timer. Enabling (again) restarts its period.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void SetGameTimer(bool enabled) = 0;
    virtual bool GameTimerEnabled() const = 0;
    // Stops the enabled timer, keeping what is left of its current period; ResumeGameTimer
    // ticks once that is over and then every period, as if no time had passed between.
    // SetGameTimer forgets a held period.
    virtual void HoldGameTimer() = 0;
    virtual void ResumeGameTimer() = 0;
};

class EventService {
public:
    virtual ~EventService() = default;
    virtual void SetEventSink(EventSink* sink) = 0;
    // Runs every event that is waiting, then returns.
    virtual void PumpEvents() = 0;
    // Blocks until an event is waiting or timeoutMs has passed (-1: no limit).
    virtual void WaitForEvents(int timeoutMs) = 0;
};

enum MessageStyle : int { kMsgCritical = 16, kMsgExclamation = 48 };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Modal box with an OK button. helpTopic > 0: F1 opens that help topic of helpFile.
    virtual void MessageBox(const std::string& text, const std::string& title, int style,
                            const std::string& helpFile = {}, int helpTopic = 0) = 0;
    // Returns the text entered, or the empty text on Cancel.
    virtual std::string InputBox(const std::string& title, const std::string& prompt,
                                 const std::string& defaultText) = 0;
    virtual void Beep() = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual int WaveOutDeviceCount() = 0;
    // Starts playing without waiting; a new sound cuts off the previous one. False on failure.
    virtual bool PlayWave(const std::string& path) = 0;
};

class DisplayService {
public:
    virtual ~DisplayService() = default;
    // Size of the whole display in the pixels of the game's pictures at their own size (the
    // screen's device pixels): what the Size menu judges its rows by.
    virtual int DisplayWidth() = 0;
    virtual int DisplayHeight() = 0;
    // The user's thousands separator for numbers shown to the player (e.g. ",").
    virtual std::string ThousandsSeparator() = 0;
};

enum HelpCommand : int { kHelpContext = 1, kHelpQuit = 2, kHelpFinder = 11 };

class HelpService {
public:
    virtual ~HelpService() = default;
    // False when the help file cannot be shown.
    virtual bool WinHelp(const std::string& helpFile, int command, int data) = 0;
};

// What the score dialog shows: ten rows of rank, score, stages cleared and name.
struct ScoreRowView {
    std::string order, score, clear, gamer;
};

struct ScoreDialogView {
    std::array<ScoreRowView, 10> rows;
    // The row whose name is being typed: the name box, empty, covers that row's name
    // and has the focus. -1: no name box, the OK button comes first.
    int nameRow = -1;
    int nameMaxLength = 0;  // characters the name box takes
};

// What the game does when the player presses a button of the score dialog.
struct ScoreDialogActions {
    std::function<void(const std::string& nameText)> ok;  // then the dialog closes
    std::function<ScoreDialogView()> clear;                // the dialog stays open and shows the result
};

// A kept replay as the list of replays shows it, each text ready to show.
struct ReplayRowView {
    std::string date, skill, size, score, clears;
    bool inTable = false;  // the game of an entry of the score table
};

// What the game asks of the back end while a replay is watched.
struct WatchHooks {
    std::function<bool()> paused;    // the watched game is paused: there is nothing to wait for
    std::function<void()> finished;  // the replay ran out or the player stopped it
};

// The game's own modal dialogs. They pause everything behind them; the game
// timer may still tick meanwhile.
class GameDialogService {
public:
    virtual ~GameDialogService() = default;
    // The high-score table. Returns when OK was pressed or the dialog was closed
    // another way (then nothing is called).
    virtual void ScoreDialog(const ScoreDialogView& view, const ScoreDialogActions& actions) = 0;
    // The version information with its version text and the line naming the licence; help
    // runs for the Help button, and the dialog stays open. Returns however the dialog was closed.
    virtual void AboutDialog(const std::string& verTxt, const std::string& licence,
                             const std::function<void()>& help) = 0;
    // The kept replays to choose from; the row chosen, or -1 when none was.
    virtual int ReplayDialog(const std::vector<ReplayRowView>& rows) = 0;
    // Plays the steps of a replay as a script, taking no input from the player meanwhile but
    // to stop it; false when this back end cannot show one. The game's clocks run at the
    // speed the player chooses.
    virtual bool WatchReplay(std::vector<ScriptStep> steps, WatchHooks hooks) = 0;
    // Stops a replay being watched at once (finished is not called).
    virtual void StopWatching() = 0;
};

// One entry of the menu bar, given once when the window is built.
struct MenuItemDef {
    int id = 0;
    int parent = -1;          // -1: a top-level menu
    std::string name;         // program name, e.g. "MenuStart"
    std::string caption;      // "-" for a separator; '&' marks the access key
    std::string shortcut;     // e.g. "Ctrl+G"
};

struct MenuItemState {
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

// A window's outer top-left corner, as the window system counts.
struct WindowPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const WindowPoint&) const = default;
};

// NextPic's width: the window lays BasePic out this far right of it.
constexpr int kNextPicWidth = 84;

class WindowService {
public:
    virtual ~WindowService() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void BuildMenus(const std::vector<MenuItemDef>& items) = 0;
    virtual void SetMenuItem(int id, const MenuItemState& state) = 0;
    // The two pictures the window shows; they stay owned by the game.
    virtual void AttachPictures(const Image* basePic, const Image* nextPic) = 0;
    // Lays out NextPic at (0,0) and BasePic right of it, and sizes and centres the
    // window so that its client area is clientW x clientH.
    virtual void SetClientSize(int clientW, int clientH) = 0;
    virtual void SetPictureVisible(PictureId pic, bool visible) = 0;
    // Shows the picture's current content on screen.
    virtual void RefreshPicture(PictureId pic) = 0;
    // The board message label: measured first, then shown at (x, y) of BasePic.
    virtual std::pair<int, int> MeasureLabel(const std::string& text, int pointSize) = 0;
    virtual void ShowLabel(const std::string& text, int pointSize, Rgb color, int style, int x, int y) = 0;
    virtual void HideLabel() = 0;
    // Covers the board picture (not drawing into it) with text in the middle, in the board
    // label's lettering; the side panel stays in view.
    virtual void ShowBoardCover(const std::string& text) = 0;
    virtual void HideBoardCover() = 0;
    // The title picture, at (x, y) of the client area, above everything, with the key hints
    // (lines separated by '\n') centred under it.
    virtual void ShowTitle(const Image& title, int x, int y, const std::string& hints) = 0;
    virtual void HideTitle() = 0;
    virtual void ShowWindow() = 0;
    // Full screen shows the pictures centred at the largest whole zoom that fits, black
    // around them; leaving it puts the window back as it was.
    virtual void SetFullScreen(bool on) = 0;
    virtual bool FullScreen() const = 0;
    // Where the window is to open: used when the window still fits a screen there, else the
    // window is centred. Call before ShowWindow.
    virtual void PlaceWindow(WindowPoint at) = 0;
    // Where the player has moved the window (out of full screen); nothing when it stands
    // where the game put it, or when the window system places windows itself.
    virtual std::optional<WindowPoint> MovedWindowPosition() const = 0;
};

// Thrown by the headless back end's Terminate so a test or the harness regains
// control; the Qt back end ends the process instead.
struct ProgramEnded {
    int exitCode = 0;
};

// The drawing-object calls (pens, brushes, mix modes, outlines) may fail as the system's
// can; each caller keeps its failure path. The window's never fail; the headless back
// end's fail where a test plans it.
class DrawingService {
public:
    virtual ~DrawingService() = default;
    // Whether this call of the kind whose failure raises fatal error errorCode (11..16) fails.
    virtual bool DrawingCallFails(int errorCode) = 0;
};

class Platform : public ClockService,
                 public TimerService,
                 public EventService,
                 public DialogService,
                 public SoundService,
                 public DisplayService,
                 public HelpService,
                 public WindowService,
                 public GameDialogService,
                 public DrawingService {
public:
    // Ends the program at once. Never returns.
    [[noreturn]] virtual void Terminate(int exitCode) = 0;
    // A line for the effect log (headless) or stderr (Qt), for what no other service shows.
    virtual void Note(const std::string& text) = 0;

    // The texts the player reads, in the language chosen (platform/texts.h).
    const Texts& texts() const { return texts_; }
    std::string Tr(const char* context, const char* source) const { return texts_.Tr(context, source); }
    std::string Tr(const char* context, const std::string& source) const { return texts_.Tr(context, source); }
    bool LoadEnglish(const std::string& file) { return texts_.LoadEnglish(file); }
    // Returns the language now shown. The window also switches what Qt itself shows
    // (its standard buttons).
    virtual Language SetLanguage(Language lang) { return texts_.SetLanguage(lang); }

    // Every input the back end hands the game goes through it while it is enabled.
    ReplayRecorder& Recorder() { return recorder_; }

protected:
    Texts texts_;
    ReplayRecorder recorder_;
};

}  // namespace ralvo
