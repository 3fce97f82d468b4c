/*
 * Implements the headless Platform by turning every visible or audible effect into a line of the
 * effect log, mirrored to an optional file, while virtual time and script steps are driven through
 * the GameClock. PumpEvents hands the clock a fresh set of hooks, and the clock calls the step
 * hook for each due script step. RunStep logs that step, records it when recording is on, and
 * routes it first to the dialog handling, then to RunCommonStep, then to the main-window cases
 * here. Menu definitions and states are kept so that open and menu steps can check and report
 * them. A watched replay swaps its steps into the clock, and the player's cursor waits in watch_
 * until ResumeOwnScript swaps it back. The run ends when Terminate throws ProgramEnded, which
 * EndOfScript does once the script has nothing more.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/files.h"

namespace ralvo {

namespace {

// Cuts at the last slash or backslash, so "C:\\Game\\Ralvo.HLP" gives "Ralvo.HLP"; a name with
// neither is returned whole.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so a three-byte character
// counts once; malformed input is not checked.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

// Any picture other than kBasePic is named NextPic.
const char* PicName(PictureId pic) { return pic == kBasePic ? "BasePic" : "NextPic"; }

}  // namespace

// Only these five characters are escaped; other control bytes and non-ASCII bytes pass through
// unchanged.
std::string LogQuote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// Marks the clock loaded even with no steps yet, so AwaitDialogInput and WaitForEvents treat the
// run as scripted.
void HeadlessPlatform::SetScriptFeeder(std::function<void()> feeder) {
    feeder_ = std::move(feeder);
    clock_.SetLoaded();
}

void HeadlessPlatform::AppendSteps(const std::vector<ScriptStep>& steps) { clock_.Append(steps); }

void HeadlessPlatform::LoadScript(std::vector<ScriptStep> steps) { clock_.Load(std::move(steps)); }

// A previous mirror file is closed first, and the new one loses any earlier content.
bool HeadlessPlatform::SetLogFile(const std::string& path) {
    logFile_.close();
    logFile_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return logFile_.is_open();
}

bool HeadlessPlatform::CloseLogFile() {
    // No open file counts as success.
    if (!logFile_.is_open()) return true;
    // good() is read before closing so that a failed earlier write is reported; fail() after close
    // catches a failed close.
    const bool written = logFile_.good();
    logFile_.close();
    return written && !logFile_.fail();
}

void HeadlessPlatform::AddLog(const std::string& line) {
    log_.push_back(line);
    if (logFile_.is_open()) {
        // Flushed on each line so the file already holds every line logged before a ProgramEnded
        // ends the run.
        logFile_ << line << '\n';
        logFile_.flush();
    }
}

bool HeadlessPlatform::LogHas(const std::string& text) const {
    for (const auto& line : log_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Null for an id that was never built or set.
const MenuItemState* HeadlessPlatform::MenuState(int id) const {
    auto it = menuStates_.find(id);
    return it == menuStates_.end() ? nullptr : &it->second;
}

// --- Time and events

uint32_t HeadlessPlatform::TickCount() { return clock_.TickCount(); }

void HeadlessPlatform::Sleep(int ms) { clock_.Advance(ms); }

void HeadlessPlatform::SetGameTimer(bool enabled) { clock_.SetTimer(enabled); }

void HeadlessPlatform::HoldGameTimer() { clock_.HoldTimer(); }

void HeadlessPlatform::ResumeGameTimer() { clock_.ResumeTimer(); }

// The hooks are built anew on each call, so the ranOut hook exists only if a replay is being
// watched when the pump starts.
void HeadlessPlatform::PumpEvents() {
    GameClock::PumpHooks hooks;
    // What a dialog waits for is handed to it before anything else runs.
    hooks.hold = [this] { return modalDepth_ > 0 && DialogInputReady(); };
    if (watch_) {
        hooks.ranOut = [this] {
            if (!watch_) return false;
            AddLog("watch end");
            // The hooks are copied first because ResumeOwnScript resets watch_, which would
            // destroy them before finished is called.
            const WatchHooks ended = watch_->hooks;
            ResumeOwnScript();
            if (ended.finished) ended.finished();
            return true;
        };
    }
    if (feeder_) hooks.feed = feeder_;
    hooks.tick = [this] {
        if (sink_) sink_->OnGameTimer();
    };
    hooks.step = [this](const ScriptStep& step) { RunStep(step); };
    hooks.waited = [this](int64_t dueAt) {
        // Turns the due virtual time into a tick reading: a wait due 250 ms after now gives the
        // current tick count plus 250.
        if (recorder_.Enabled()) recorder_.Wait(TickCount(), clock_.TickCount() + static_cast<uint32_t>(dueAt - clock_.Now()));
    };
    bool timerFired = false;
    clock_.Pump(hooks, timerFired);
}

void HeadlessPlatform::WaitForEvents(int timeoutMs) {
    // A loaded script that has fully run, with no feeder and no watched replay, ends the program
    // here before any wait.
    if (clock_.Loaded() && !feeder_ && !watch_ && clock_.ScriptOver()) EndOfScript();
    const std::optional<int64_t> until = clock_.WaitTarget(timeoutMs);
    // No wait target from the clock also ends the program; EndOfScript does not return, so until
    // is never read when empty.
    if (!until) EndOfScript();
    clock_.EndWait(*until);
}

bool HeadlessPlatform::WatchReplay(std::vector<ScriptStep> steps, WatchHooks hooks) {
    // Only one replay can be watched at a time, so a second request is refused.
    if (watch_) return false;
    AddLog("watch steps=" + std::to_string(steps.size()));
    // Swap installs a cursor built from the replay's steps, 0 and the current time, and returns
    // the player's cursor, which is kept until ResumeOwnScript.
    watch_ = OwnScript{clock_.Swap({std::move(steps), 0, clock_.Now()}), std::move(hooks)};
    return true;
}

void HeadlessPlatform::StopWatching() {
    if (!watch_) return;
    AddLog("watch stopped");
    ResumeOwnScript();
}

void HeadlessPlatform::ResumeOwnScript() {
    // Requires watch_ to be set; both callers check it first.
    clock_.Swap(std::move(watch_->script));
    watch_.reset();
}

void HeadlessPlatform::EndOfScript() {
    AddLog("end of script");
    HeadlessPlatform::Terminate(0);
}

void HeadlessPlatform::RunStep(const ScriptStep& step) {
    // Answer and Name steps get no "> @" line.
    if (step.kind != StepKind::Answer && step.kind != StepKind::Name)
        AddLog("> @" + std::to_string(clock_.Now()) + " " + step.Describe());
    // The recording keeps the inputs in the order and at the moments they were run.
    if (!recorder_.Enabled() || !ReplayRecorder::IsInput(step.kind)) {
        RunStepItself(step);
        return;
    }
    // An input is recorded before it runs and settled with the tick count after it, so whatever it
    // triggers falls between the two.
    recorder_.Input(step);
    RunStepItself(step);
    recorder_.Settled(TickCount());
}

void HeadlessPlatform::RunStepItself(const ScriptStep& step) {
    // The order matters: an open dialog can swallow a main-window step before RunCommonStep sees
    // it, and only steps that neither takes reach the switch.
    if (RunDialogStep(step)) return;
    if (RunCommonStep(step, sink_, queued_, onDump)) return;
    switch (step.kind) {
        case StepKind::Wait: break;
        case StepKind::Menu: RunMenuStep(step); break;
        case StepKind::Open:
            if (sink_) sink_->OnMenuOpen(step.menuId);
            // Logged after OnMenuOpen, so the states show whatever the game set while the menu
            // opened.
            for (const auto& def : menuDefs_) {
                if (def.parent != step.menuId) continue;
                const MenuItemState& s = menuStates_[def.id];
                AddLog("menuitem " + def.name + " caption=" + LogQuote(s.caption) + " visible=" +
                       std::to_string(s.visible) + " enabled=" + std::to_string(s.enabled) +
                       " checked=" + std::to_string(s.checked));
            }
            break;
        case StepKind::Dump: AddLog("note text=" + LogQuote("no dump handler")); break;
        default: break;  // run above by RunCommonStep
        case StepKind::Snap: {
            // A snap fails when the picture is unattached, empty or cannot be saved; each failure
            // is remembered so that Terminate turns exit code 0 into 1.
            const Image* pic = step.pic == kBasePic ? basePic_ : nextPic_;
            const bool ok = pic != nullptr && !pic->empty() && SavePng(step.text, *pic);
            if (ok) break;
            AddLog(std::string("snap failed pic=") + PicName(step.pic) + " file=" + LogQuote(step.text));
            failedSnaps_.push_back(step.text);
            break;
        }
        case StepKind::Close:
            if (sink_) sink_->OnCloseRequest();
            break;
    }
}

bool HeadlessPlatform::MenuAvailable(int id) const {
    // A menu command can be chosen only while it and its menu are visible and enabled,
    // as they were last set (shortcuts follow the state of the last opening).
    for (int cur = id; cur >= 0;) {
        if (const MenuItemState* s = MenuState(cur); s && (!s->visible || !s->enabled)) return false;
        // Walks up through the parents: item 5 in menu 2 at top level (parent -1) checks 5, then
        // 2, then stops; an id with no state passes, and an id with no definition ends the walk.
        int parent = -1;
        for (const auto& def : menuDefs_)
            if (def.id == cur) parent = def.parent;
        cur = parent;
    }
    return true;
}

void HeadlessPlatform::RunMenuStep(const ScriptStep& step) {
    // An unavailable command is logged and never reaches the game.
    if (!MenuAvailable(step.menuId)) {
        AddLog("menu unavailable " + step.Describe().substr(5));
        return;
    }
    if (sink_) sink_->OnMenuCommand(step.menuId);
}

// --- Dialogs and sound

void HeadlessPlatform::MessageBox(const std::string& text, const std::string& title, int style,
                                  const std::string& helpFile, int helpTopic) {
    std::string line = "msgbox style=" + std::to_string(style) + " title=" + LogQuote(title) + " text=" + LogQuote(text);
    // The help file and topic appear only for a positive topic, with the file's directory dropped.
    if (helpTopic > 0) line += " help=" + LogQuote(BaseName(helpFile)) + " topic=" + std::to_string(helpTopic);
    AddLog(line);
}

std::string HeadlessPlatform::InputBox(const std::string& title, const std::string& prompt,
                                       const std::string& defaultText) {
    // With no answer queued the box is cancelled, which returns the empty text.
    std::string answer;
    // Answers are used in queue order, one per box.
    if (!queued_.answers.empty()) {
        answer = std::move(queued_.answers.front());
        queued_.answers.pop_front();
    }
    AddLog("inputbox title=" + LogQuote(title) + " prompt=" + LogQuote(prompt) + " default=" + LogQuote(defaultText) +
           " answer=" + LogQuote(answer));
    return answer;
}

void HeadlessPlatform::Beep() { AddLog("beep"); }

bool HeadlessPlatform::PlayWave(const std::string& path) {
    // Only the forced failure makes it fail; the file itself is not looked at.
    const bool ok = !playWaveFails_;
    AddLog("sound file=" + LogQuote(BaseName(path)) + " ok=" + std::to_string(ok));
    return ok;
}

bool HeadlessPlatform::WinHelp(const std::string& helpFile, int command, int data) {
    // Fails when failure is forced or when the help file does not exist.
    const bool ok = !winHelpFails_ && FileExists(helpFile);
    AddLog("help command=" + std::to_string(command) + " data=" + std::to_string(data) +
           " file=" + LogQuote(BaseName(helpFile)) + " ok=" + std::to_string(ok));
    return ok;
}

// --- Window

void HeadlessPlatform::SetCaption(const std::string& caption) {
    // A caption that has not changed is not logged again.
    if (caption == caption_) return;
    caption_ = caption;
    AddLog("caption text=" + LogQuote(caption));
}

void HeadlessPlatform::BuildMenus(const std::vector<MenuItemDef>& items) {
    menuDefs_ = items;
    menuStates_.clear();
    // Every state is reset from the definitions, which drops all earlier SetMenuItem changes.
    for (const auto& def : items) menuStates_[def.id] = MenuItemState{def.caption, true, true, false};
}

void HeadlessPlatform::SetMenuItem(int id, const MenuItemState& state) { menuStates_[id] = state; }

void HeadlessPlatform::AttachPictures(const Image* basePic, const Image* nextPic) {
    basePic_ = basePic;
    nextPic_ = nextPic;
}

void HeadlessPlatform::SetClientSize(int clientW, int clientH) {
    clientW_ = clientW;
    clientH_ = clientH;
    AddLog("window size=" + std::to_string(clientW) + "x" + std::to_string(clientH));
}

void HeadlessPlatform::SetPictureVisible(PictureId pic, bool visible) {
    // Only a change of visibility is logged.
    if (picVisible_[pic] == visible) return;
    picVisible_[pic] = visible;
    AddLog(std::string("picture ") + PicName(pic) + " visible=" + std::to_string(visible));
}

void HeadlessPlatform::RefreshPicture(PictureId pic) { ++refreshes_[pic]; }

std::pair<int, int> HeadlessPlatform::MeasureLabel(const std::string& text, int pointSize) {
    // The width is the character count times pointSize times 4/3, and the height is pointSize
    // times 4/3 rounded plus 4, so "abc" at 12 points gives 48 by 20.
    const double w = static_cast<double>(Utf8Length(text)) * pointSize * 4.0 / 3.0;
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(pointSize * 4.0 / 3.0)) + 4};
}

void HeadlessPlatform::ShowLabel(const std::string& text, int pointSize, Rgb color, int style, int x, int y) {
    char rgb[8];
    // Only the low 24 bits are printed, as six hex digits; the buffer holds those six digits and
    // the terminator.
    std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(color & 0xffffff));
    labelShown_ = true;
    AddLog("label show text=" + LogQuote(text) + " size=" + std::to_string(pointSize) + " color=#" + rgb +
           " style=" + std::to_string(style) + " x=" + std::to_string(x) + " y=" + std::to_string(y));
}

void HeadlessPlatform::ShowBoardCover(const std::string& text) {
    boardCovered_ = true;
    AddLog("cover show text=" + LogQuote(text));
}

void HeadlessPlatform::HideBoardCover() {
    // The hide is logged only when the cover was shown, as with the label and title hides.
    if (!boardCovered_) return;
    boardCovered_ = false;
    AddLog("cover hide");
}

void HeadlessPlatform::HideLabel() {
    if (!labelShown_) return;
    labelShown_ = false;
    AddLog("label hide");
}

void HeadlessPlatform::ShowTitle(const Image& title, int x, int y, const std::string& hints) {
    titleShown_ = true;
    AddLog("title show x=" + std::to_string(x) + " y=" + std::to_string(y) + " size=" + std::to_string(title.width()) +
           "x" + std::to_string(title.height()) + " hints=" + LogQuote(hints));
}

void HeadlessPlatform::HideTitle() {
    if (!titleShown_) return;
    titleShown_ = false;
    AddLog("title hide");
}

void HeadlessPlatform::ShowWindow() { AddLog("window shown"); }

void HeadlessPlatform::SetFullScreen(bool on) {
    if (fullScreen_ == on) return;
    fullScreen_ = on;
    AddLog(on ? "fullscreen on" : "fullscreen off");
}

void HeadlessPlatform::PlaceWindow(WindowPoint at) {
    AddLog("window placed x=" + std::to_string(at.X) + " y=" + std::to_string(at.Y));
}

void HeadlessPlatform::Terminate(int exitCode) {
    // A run whose pictures are missing has not done what it was asked.
    if (exitCode == 0 && !failedSnaps_.empty()) exitCode = 1;
    AddLog("end code=" + std::to_string(exitCode));
    // Ends the run by exception, so callers must catch ProgramEnded; the end line is logged before
    // the throw.
    throw ProgramEnded{exitCode};
}

void HeadlessPlatform::Note(const std::string& text) { AddLog("note text=" + LogQuote(text)); }

}  // namespace ralvo
