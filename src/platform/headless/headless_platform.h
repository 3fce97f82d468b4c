// The headless back end: a virtual clock, a scripted user and an effect log.
// Every unit test runs the game on it, and the harness replays scripts with it.
//
// Time only moves when the game sleeps or waits for events, so a run is exactly
// reproducible. A wait returns at least one millisecond after the previous one did,
// so every pass of the main loop costs at least that much. The effect log holds one line per thing a user would see or hear;
// the formats are fixed so tests and scripts can grep for them:
//
//   msgbox style=16 title="..." text="..." [help="Ralvo.HLP" topic=N]
//   inputbox title="..." prompt="..." default="..." answer="..."
//   dialog name="Score"|"About"        (a modal dialog was opened)
//   score rank=N namebox=0|1            (the score table it shows; again after クリア;
//                                        rank 11: nothing is being named, no name box)
//   score row order="1" score="1,234" clear="2" gamer="..."
//                                       (ten rows; the row being named shows namebox=""
//                                        instead of gamer=)
//   score ok name="..."                 (OK pressed, the name box holding that text)
//   score clear                         (クリア pressed)
//   about text="ラルボ V2.0"            (the version dialog's version text)
//   about licence="..."                 (its line naming the licence)
//   about help                          (ヘルプ pressed)
//   dialog closed name="..." how=ok|frame
//   replays row n=N date="..." skill="..." size="..." score="..." clears="..." table=0|1
//                                       (the list of kept replays, a line a row; the next
//                                        queued answer is the number of the row chosen)
//   replays chosen=N                    (0: none)
//   watch steps=N                       (a replay is watched: its steps run as the script,
//                                        and the script's own wait meanwhile)
//   watch end  /  watch stopped
//   dialog blocks                       (a script step for the main window while a
//                                        dialog is open: dropped, as a click would be)
//   dialog none open                    (a dialog step with no dialog open: dropped)
//   dialog has no button "..."          (a dialog step naming a button the dialog lacks)
//   beep
//   sound file="Click.wav" ok=1
//   help command=11 data=0 file="Ralvo.HLP" ok=1
//   caption text="..."
//   menuitem MenuStart caption="..." visible=1 enabled=1 checked=0   (after an open step)
//   label show text="..." size=N color=#RRGGBB style=N x=N y=N
//   label hide
//   cover show text="PAUSE"  /  cover hide   (the board covered while paused)
//   title show x=N y=N size=WxH hints="..."  /  title hide
//   picture BasePic visible=0
//   window size=WxH  /  window shown
//   window placed x=N y=N               (where the game asks the window to open)
//   fullscreen on|off
//   note text="..."
//   > @T <script step>                  (a script step run at virtual time T ms)
//   end of script
//   end code=N
//
// While a dialog is open the script goes on (time passes, the game timer ticks) until
// it gives the dialog something: a name (score dialog with its name box: typed, then
// OK) or a dialog step. When the script has nothing more, the dialog is closed by its
// frame, and the script ends after it. Without a script the dialog takes a name
// queued before, or is closed at once.
//
// File names in the log are given without their directory. Quoted texts escape
// backslash, double quote, CR, LF and tab as \\ \" \r \n \t.
#pragma once
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_clock.h"
#include "platform/platform.h"
#include "platform/script.h"

namespace ralvo {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // --- Set-up for tests and the harness
    void SetDisplaySize(int w, int h) { displayW_ = w; displayH_ = h; }
    void SetWaveDeviceCount(int n) { waveDevices_ = n; }
    void SetPlayWaveFails(bool fail) { playWaveFails_ = fail; }
    // Forces WinHelp to fail; otherwise it succeeds when the help file exists.
    void SetWinHelpFails(bool fail) { winHelpFails_ = fail; }
    // The nth drawing-object call of the kind raising errorCode (11..16), counted from
    // now, fails; once. 0 plans none.
    void FailDrawingCall(int errorCode, int nth) {
        drawFailCode_ = errorCode;
        drawFailAfter_ = nth;
    }
    // The player drags the window there (MovedWindowPosition reports it).
    void MoveWindowByHand(WindowPoint to) { movedTo_ = to; }
    // The user's thousands separator ("," unless set).
    void SetThousandsSeparator(const std::string& sep) { thousandsSeparator_ = sep; }
    // Sets the tick counter's reading at virtual time 0 (to test its wrap-around).
    void SetTickBase(uint32_t base) { clock_.SetTickBase(base); }
    // The date at virtual time 0, in seconds since 1970 (2026-01-01 00:00 UTC unless set).
    void SetUnixTimeBase(int64_t seconds) { unixTimeBase_ = seconds; }
    void QueueInputAnswer(const std::string& text) { queued_.answers.push_back(text); }
    void QueueNameAnswer(const std::string& text) { queued_.names.push_back(text); }
    // Steps to replay from the next PumpEvents on. A loaded script ends the program
    // (exit code 0, "end of script") once its last step has run and its last wait is over.
    void LoadScript(std::vector<ScriptStep> steps);
    // An open-ended script, written while it runs: whenever its steps have run out (and the
    // last wait is over), feeder is called at the very point where a loaded script's next
    // step would run, and may append steps with AppendSteps. Whatever it appends runs
    // exactly as the same steps loaded from a file would, so Steps() replays the run.
    // The program does not end when the steps do; each append should end with a wait.
    void SetScriptFeeder(std::function<void()> feeder);
    void AppendSteps(const std::vector<ScriptStep>& steps);
    const std::vector<ScriptStep>& Steps() const { return clock_.Steps(); }
    // Mirrors every log line to this file (flushed line by line). False if it cannot be opened.
    bool SetLogFile(const std::string& path);
    // Closes that file; false when a line could not be written or the file not closed.
    bool CloseLogFile();
    // Called by the dump step; the game side sets it.
    std::function<void(const std::string&)> onDump;

    // --- Inspection
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // True when some log line contains text.
    bool LogHas(const std::string& text) const;
    int64_t Now() const { return clock_.Now(); }  // virtual ms since construction
    int64_t NextTimerTick() const { return clock_.NextTick(); }
    bool ScriptDone() const { return !clock_.StepsLeft(); }
    // The files of snap steps that could not be written; the program then ends with 1, not 0.
    const std::vector<std::string>& FailedSnaps() const { return failedSnaps_; }
    const Image* BasePicture() const { return basePic_; }
    const Image* NextPicture() const { return nextPic_; }
    std::string Caption() const { return caption_; }
    std::pair<int, int> ClientSize() const { return {clientW_, clientH_}; }
    const MenuItemState* MenuState(int id) const;
    int RefreshCount(PictureId pic) const { return refreshes_[pic]; }
    EventSink* Sink() const { return sink_; }

    // --- Platform
    uint32_t TickCount() override;
    void Sleep(int ms) override;
    int64_t UnixTime() override { return unixTimeBase_ + clock_.Now() / 1000; }
    void SetGameTimer(bool enabled) override;
    bool GameTimerEnabled() const override { return clock_.TimerEnabled(); }
    void HoldGameTimer() override;
    void ResumeGameTimer() override;
    void SetEventSink(EventSink* sink) override { sink_ = sink; }
    void PumpEvents() override;
    void WaitForEvents(int timeoutMs) override;
    void MessageBox(const std::string& text, const std::string& title, int style, const std::string& helpFile = {},
                    int helpTopic = 0) override;
    std::string InputBox(const std::string& title, const std::string& prompt, const std::string& defaultText) override;
    void Beep() override;
    int WaveOutDeviceCount() override { return waveDevices_; }
    bool PlayWave(const std::string& path) override;
    int DisplayWidth() override { return displayW_; }
    int DisplayHeight() override { return displayH_; }
    std::string ThousandsSeparator() override { return thousandsSeparator_; }
    bool WinHelp(const std::string& helpFile, int command, int data) override;
    bool DrawingCallFails(int errorCode) override {
        if (errorCode != drawFailCode_ || drawFailAfter_ <= 0 || --drawFailAfter_ > 0) return false;
        drawFailCode_ = 0;
        return true;
    }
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
    std::optional<WindowPoint> MovedWindowPosition() const override { return movedTo_; }
    void ScoreDialog(const ScoreDialogView& view, const ScoreDialogActions& actions) override;
    void AboutDialog(const std::string& verTxt, const std::string& licence, const std::function<void()>& help) override;
    int ReplayDialog(const std::vector<ReplayRowView>& rows) override;
    bool WatchReplay(std::vector<ScriptStep> steps, WatchHooks hooks) override;
    void StopWatching() override;
    bool Watching() const { return watch_.has_value(); }
    [[noreturn]] void Terminate(int exitCode) override;
    void Note(const std::string& text) override;

    // Appends a line to the effect log (and its mirror file).
    void AddLog(const std::string& line);

private:
    class ModalScope;

    void RunStep(const ScriptStep& step);
    void RunStepItself(const ScriptStep& step);
    // A dialog step, or a step for the main window that an open dialog blocks; false otherwise.
    bool RunDialogStep(const ScriptStep& step);
    bool DialogInputReady() const;
    std::string TakeDialogButton();
    // Lets the script run while a dialog is open until it gives the dialog input;
    // false when it has nothing more to give.
    bool AwaitDialogInput();
    void LogScoreView(const ScoreDialogView& view);
    void RunMenuStep(const ScriptStep& step);
    bool MenuAvailable(int id) const;
    [[noreturn]] void EndOfScript();
    // The script the player's steps came from, put back when a watched replay is over.
    void ResumeOwnScript();

    GameClock clock_;
    int64_t unixTimeBase_ = 1767225600;
    bool boardCovered_ = false;

    EventSink* sink_ = nullptr;
    std::function<void()> feeder_;
    struct OwnScript {
        GameClock::Cursor script;
        WatchHooks hooks;
    };
    std::optional<OwnScript> watch_;  // set while a replay is watched

    int displayW_ = 1920, displayH_ = 1080;
    int waveDevices_ = 1;
    bool playWaveFails_ = false;
    bool winHelpFails_ = false;
    int drawFailCode_ = 0;
    int drawFailAfter_ = 0;
    std::string thousandsSeparator_ = ",";
    ScriptAnswers queued_;

    int modalDepth_ = 0;
    bool nameBoxShown_ = false;                 // the open score dialog takes a name
    std::optional<std::string> dialogButton_;  // pressed by a dialog step, not handled yet

    std::vector<MenuItemDef> menuDefs_;
    std::map<int, MenuItemState> menuStates_;
    const Image* basePic_ = nullptr;
    const Image* nextPic_ = nullptr;
    bool picVisible_[2] = {true, true};
    int refreshes_[2] = {0, 0};
    std::string caption_;
    int clientW_ = 0, clientH_ = 0;
    bool labelShown_ = false;
    bool titleShown_ = false;
    bool fullScreen_ = false;
    std::optional<WindowPoint> movedTo_;

    std::vector<std::string> log_;
    std::ofstream logFile_;
    std::vector<std::string> failedSnaps_;
};

// A text quoted for the log: "..." with \\ \" \r \n \t escaped.
std::string LogQuote(const std::string& text);

}  // namespace ralvo
