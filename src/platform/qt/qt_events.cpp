// The window's game clock, its inputs and its scripts. The game runs on the same clock as
// the headless back end (platform/game_clock.h); the window only paces it to real time. A
// wait ends once real time has reached it, or at the game millisecond a player's input
// arrives; the input then runs as a script step at that millisecond, after what falls due
// then, exactly where a replay's step runs. So a recording of the inputs replays the game.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>
#include <algorithm>

#include "platform/menus.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/qt_platform.h"

namespace ralvo {

namespace {

// Later than this (the machine stalled), the game clock goes on from where it stands instead
// of catching up with real time; less (drawing), the next waits and blocking waits take it in.
constexpr int64_t kStallMs = 200;

}  // namespace

// --- Time

int64_t QtPlatform::GameTimeFromReal() const { return anchorGame_ + (real_.elapsed() - anchorReal_) * speed_; }

void QtPlatform::Rebase() {
    anchorReal_ = real_.elapsed();
    anchorGame_ = game_.Now();
}

int QtPlatform::RealMs(int64_t gameMs) const {
    return static_cast<int>((std::max<int64_t>(gameMs, 0) + speed_ - 1) / speed_);
}

uint32_t QtPlatform::TickCount() { return game_.TickCount(); }

uint32_t QtPlatform::DrawingTickCount() {
    // A script or a replay decides the game alone: how fast this display draws changes nothing.
    return scriptActive_ ? game_.TickCount() : static_cast<uint32_t>(real_.elapsed());
}

void QtPlatform::Sleep(int ms) {
    if (ms <= 0) return;
    game_.Advance(ms);
    const int64_t ahead = game_.Now() - GameTimeFromReal();
    if (ahead > 0) QThread::msleep(static_cast<unsigned long>(RealMs(ahead)));
    if (GameTimeFromReal() - game_.Now() > kStallMs) Rebase();
}

void QtPlatform::SetSpeed(int speed) {
    if (speed == speed_ || speed < 1) return;
    // Real time goes on at the new speed from where the game clock stands against it now.
    anchorGame_ = GameTimeFromReal();
    anchorReal_ = real_.elapsed();
    speed_ = speed;
    ShowCaption();
}

void QtPlatform::SetGameTimer(bool enabled) { game_.SetTimer(enabled); }
bool QtPlatform::GameTimerEnabled() const { return game_.TimerEnabled(); }
void QtPlatform::HoldGameTimer() { game_.HoldTimer(); }
void QtPlatform::ResumeGameTimer() { game_.ResumeTimer(); }

// --- Passes and waits

void QtPlatform::PumpEvents() {
    // The player's inputs among these run at once, each after what falls due before it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    PumpGame();
}

void QtPlatform::PumpGame() {
    GameClock::PumpHooks hooks;
    hooks.hold = [this] { return dialog_ != nullptr && DialogAnswered(); };
    hooks.tick = [this] {
        if (sink_) sink_->OnGameTimer();
    };
    hooks.step = [this](const ScriptStep& step) {
        Note("> @" + std::to_string(game_.Now()) + " " + step.Describe());
        RunStep(step);
    };
    hooks.waited = [this](int64_t dueAt) {
        Note("> @" + std::to_string(game_.Now()) + " wait " + std::to_string(dueAt - game_.Now()));
    };
    game_.Pump(hooks, timerFired_);
}

void QtPlatform::EndPass(int64_t at) {
    const int64_t real = GameTimeFromReal();
    game_.EndWait(at);
    timerFired_ = false;
    waiting_ = false;
    waitEnded_ = true;
    // A watched pause flies by; a stall is not caught up.
    if (real - game_.Now() > kStallMs || WatchedGamePaused()) Rebase();
}

bool QtPlatform::WatchedGamePaused() const { return watch_ && watch_->paused && watch_->paused(); }

void QtPlatform::WaitForEvents(int timeoutMs) {
    if (scriptActive_ && game_.ScriptOver()) {
        // A watched replay is over: the player's game is back, and the loop goes on with it.
        ScriptRanOut();
        return;
    }
    std::optional<int64_t> target = game_.WaitTarget(timeoutMs);
    if (target) target = std::max(*target, game_.EarliestWaitEnd());
    waiting_ = true;
    waitEnded_ = false;
    waitTarget_ = target;
    while (!waitEnded_) {
        const int64_t now = GameTimeFromReal();
        if (target && (now >= *target || WatchedGamePaused())) {
            EndPass(*target);
            break;
        }
        if (target) wake_.start(RealMs(*target - now));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wake_.stop();
    }
    waiting_ = false;
}

void QtPlatform::InputNow(const ScriptStep& step) {
    // A script or a watched replay plays alone; a box that blocks the game takes the input itself.
    if (scriptActive_ || blocking_ > 0) return;
    if (waiting_) {
        int64_t at = std::max(GameTimeFromReal(), game_.EarliestWaitEnd());
        if (waitTarget_) at = std::min(at, *waitTarget_);
        EndPass(at);
    }
    // What falls due at this millisecond runs first, as it does before a replay's step.
    PumpGame();
    const bool recording = recorder_.Enabled();
    if (recording) recorder_.Input(step, TickCount());
    RunStep(step);
    if (recording) recorder_.Settled(TickCount());
}

void QtPlatform::ScriptRanOut() {
    if (watch_) {
        EndWatching();
        return;
    }
    Note("end of script");
    Terminate(0);
}

// --- Scripts and replays

void QtPlatform::RunScript(std::vector<ScriptStep> steps) {
    scriptActive_ = true;
    game_.Load(std::move(steps));
}

bool QtPlatform::WatchReplay(std::vector<ScriptStep> steps, WatchHooks hooks) {
    // A script run is a demonstration of its own; a replay would take its steps.
    if (scriptActive_) return false;
    watch_ = std::move(hooks);
    ShowCaption();
    RunScript(std::move(steps));
    return true;
}

void QtPlatform::StopWatching() {
    if (!watch_) return;
    watch_.reset();
    scriptActive_ = false;
    game_.Unload();
    queued_ = {};
    // A dialog the replay opened goes with it.
    if (dialog_ != nullptr) dialog_->Press("close");
    SetSpeed(1);
    ShowCaption();
}

void QtPlatform::EndWatching() {
    if (!watch_) return;
    const std::function<void()> finished = watch_->finished;
    StopWatching();
    if (finished) finished();
}

bool QtPlatform::WatchingKey(int code) {
    switch (code) {
        case '1': SetSpeed(1); break;
        case '2': SetSpeed(2); break;
        case '4': SetSpeed(4); break;
        case 27: EndWatching(); break;
        default: break;
    }
    return true;
}

// --- The game's own dialogs

bool QtPlatform::GiveNameToDialog() {
    if (dialog_ == nullptr || dialogDone_ || queued_.names.empty() ||
        !dialog_->TakeName(QString::fromStdString(queued_.names.front())))
        return false;
    queued_.names.pop_front();
    dialogDone_ = true;
    return true;
}

bool QtPlatform::DialogAnswered() {
    GiveNameToDialog();
    return dialogDone_ || dialogFinished_;
}

void QtPlatform::ExecDialog(FormDialog& dialog) {
    FormDialog* const outerDialog = dialog_;
    const bool outerDone = dialogDone_;
    const bool outerFinished = dialogFinished_;
    const bool outerFired = timerFired_;
    dialog_ = &dialog;
    dialogDone_ = false;
    dialogFinished_ = false;
    timerFired_ = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [this] { dialogFinished_ = true; });
    // The player's presses are inputs like any other, each at its game millisecond.
    dialog.onPlayerPress = [this, &dialog](const std::string& button) {
        ScriptStep step;
        step.kind = StepKind::Dialog;
        step.text = button;
        if (const std::optional<QString> name = button == "ok" ? dialog.NameTyped() : std::nullopt) {
            step.kind = StepKind::Name;
            step.text = name->toStdString();
        }
        InputNow(step);
    };
    // A watched replay goes through the dialog unseen: watching opens none.
    if (!watch_) dialog.open();
    // The game goes on behind the dialog until it has its answer. A script with nothing more
    // to give it has the dialog closed by its frame.
    auto scriptGaveUp = [this] { return scriptActive_ && game_.ScriptOver(); };
    while (!DialogAnswered()) {
        if (scriptGaveUp()) {
            dialog.Press("close");
            break;
        }
        PumpEvents();
        if (DialogAnswered()) break;
        if (scriptGaveUp()) {
            dialog.Press("close");
            break;
        }
        WaitForEvents(-1);
    }
    dialog.hide();
    dialog_ = outerDialog;
    dialogDone_ = outerDone;
    dialogFinished_ = outerFinished;
    timerFired_ = outerFired;
}

// --- Steps

ScriptStep QtPlatform::MouseStep(bool onBoard, int button, double x, double y) {
    ScriptStep step;
    step.kind = StepKind::Mouse;
    step.onBoard = onBoard;
    step.button = button;
    step.x = x;
    step.y = y;
    return step;
}

bool QtPlatform::MenuAvailable(int id) const {
    // As with the mouse: an item can be chosen only while it and its menu are shown and enabled.
    for (int cur = id; cur >= 0;) {
        const QAction* a = action(cur);
        if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
        auto p = parents_.find(cur);
        cur = p == parents_.end() ? -1 : p->second;
    }
    return true;
}

void QtPlatform::RunStep(const ScriptStep& step) {
    if (dialog_ != nullptr && StepForMainWindow(step.kind)) {
        Note("dialog blocks " + step.Describe());
        return;
    }
    if (RunCommonStep(step, sink_, queued_, onDump)) return;
    switch (step.kind) {
        case StepKind::Wait: break;
        case StepKind::Menu:
            if (!MenuAvailable(step.menuId)) {
                Note("menu unavailable " + step.Describe().substr(5));
                break;
            }
            if (sink_) sink_->OnMenuCommand(step.menuId);
            break;
        case StepKind::Open: {
            if (sink_) sink_->OnMenuOpen(step.menuId);
            if (!scriptActive_) break;
            for (const auto& [id, parent] : parents_) {
                if (parent != step.menuId) continue;
                const QAction* a = action(id);
                if (a == nullptr) continue;
                const std::string caption = a->isSeparator() ? "-" : a->text().toStdString();
                Note("menuitem " + MenuScriptName(id) + " caption=\"" + caption +
                     "\" visible=" + std::to_string(a->isVisible()) + " enabled=" + std::to_string(a->isEnabled()) +
                     " checked=" + std::to_string(a->isChecked()));
            }
            break;
        }
        case StepKind::Dialog:
            if (dialog_ == nullptr)
                Note("dialog none open");
            else if (!dialog_->Press(step.text))
                Note("dialog has no button " + step.text);
            break;
        case StepKind::Dump: Note("no dump handler"); break;
        default: break;  // run above by RunCommonStep
        case StepKind::Snap: {
            const Image* pic = picture(step.pic)->image();
            if (pic != nullptr && !pic->empty() && SavePng(step.text, *pic)) break;
            Note("snap failed file=" + step.text);
            snapFailed_ = true;
            break;
        }
        case StepKind::Close:
            if (sink_) sink_->OnCloseRequest();
            break;
    }
}

}  // namespace ralvo
