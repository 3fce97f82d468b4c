// Scripted play in the real window: steps replayed in real time through the real
// menu actions, and answered dialogs.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/menus.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/qt_platform.h"

namespace ralvo {

std::optional<std::string> QtPlatform::TakeNameAnswer() {
    if (queued_.names.empty()) return std::nullopt;
    std::string name = queued_.names.front();
    queued_.names.pop_front();
    return name;
}

void QtPlatform::RunScript(std::vector<ScriptStep> steps) {
    steps_ = std::move(steps);
    stepPos_ = 0;
    scriptActive_ = true;
    scriptClock_.start();
    scriptTimer_.start(0);
}

void QtPlatform::RunScriptSteps() {
    if (!scriptActive_) return;
    // A step may open a message box or dialog with its own event loop. A message box
    // holds the script until it closes; the game's own dialogs take the steps meanwhile.
    FormDialog* const dialog = dialog_;
    if (inStep_ && dialog == nullptr) return;
    // Once the dialog has what it needs, the steps after it wait for the game to go on.
    auto holdForDialog = [&] {
        if (!inStep_) scriptHeld_ = true;
    };
    if (dialog != nullptr && (dialogDone_ || dialog->isHidden())) {
        holdForDialog();
        return;
    }
    const bool heldByStep = inStep_;
    inStep_ = true;
    while (stepPos_ < steps_.size()) {
        const ScriptStep step = steps_[stepPos_++];
        Note("> @" + std::to_string(scriptClock_.elapsed()) + " " + step.Describe());
        if (step.kind == StepKind::Wait) {
            // A watched game that is paused has nothing to wait for: its clocks stand still.
            const bool paused = watch_ && watch_->paused && watch_->paused();
            scriptTimer_.start(paused ? 0 : RealMs(step.ms));
            inStep_ = heldByStep;
            return;
        }
        RunStep(step);
        if (dialog != nullptr && (dialogDone_ || GiveNameToDialog() || dialog->isHidden())) {
            inStep_ = heldByStep;
            holdForDialog();
            return;
        }
        // A dialog the step opened took steps up to a wait that is not over yet.
        if (scriptTimer_.isActive()) {
            inStep_ = heldByStep;
            return;
        }
    }
    if (dialog != nullptr) {
        // Nothing more for the dialog: it is closed by its frame, and the script ends after it.
        dialog->close();
        inStep_ = heldByStep;
        holdForDialog();
        return;
    }
    inStep_ = false;
    if (watch_) {
        EndWatching();
        return;
    }
    Note("end of script");
    Terminate(0);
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
    scriptTimer_.stop();
    steps_.clear();
    stepPos_ = 0;
    queued_ = {};
    // A dialog the replay opened goes with it.
    if (dialog_ != nullptr) dialog_->close();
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

bool QtPlatform::GiveNameToDialog() {
    if (dialog_ == nullptr || queued_.names.empty() || !dialog_->TakeName(QString::fromStdString(queued_.names.front()))) return false;
    queued_.names.pop_front();
    dialogDone_ = true;
    return true;
}

void QtPlatform::ExecDialog(FormDialog& dialog) {
    FormDialog* const outerDialog = dialog_;
    const bool outerDone = dialogDone_;
    dialog_ = &dialog;
    dialogDone_ = false;
    // A name queued before is typed at once. Otherwise, when the step that opened the
    // dialog holds the script, the dialog takes the next steps.
    if (!GiveNameToDialog() && scriptActive_ && inStep_) scriptTimer_.start(0);
    dialog.exec();
    dialog_ = outerDialog;
    dialogDone_ = outerDone;
    if (scriptHeld_ && !inStep_) {
        scriptHeld_ = false;
        scriptTimer_.start(0);
    }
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
    // The step's menu commands and openings are the game's input, not the player's.
    const bool outerInput = stepInput_;
    stepInput_ = true;
    RunStepInput(step);
    stepInput_ = outerInput;
}

void QtPlatform::RunStepInput(const ScriptStep& step) {
    if (RunCommonStep(step, sink_, queued_, onDump)) return;
    switch (step.kind) {
        case StepKind::Wait: break;
        case StepKind::Menu:
            if (!MenuAvailable(step.menuId)) {
                Note("menu unavailable " + step.Describe().substr(5));
                break;
            }
            action(step.menuId)->trigger();
            break;
        case StepKind::Open: {
            if (QMenu* m = menu(step.menuId)) emit m->aboutToShow();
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
        case StepKind::Close: window_->close(); break;
    }
}

}  // namespace ralvo
