// Scripted play in the real window: steps replayed in real time through the real
// menu actions.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/qt/qt_platform.h"
#include "shell/menus.h"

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
    // A step may open a dialog with its own event loop; the script waits for it.
    if (inStep_ || !scriptActive_) return;
    inStep_ = true;
    while (stepPos_ < steps_.size()) {
        const ScriptStep step = steps_[stepPos_++];
        Note("> @" + std::to_string(scriptClock_.elapsed()) + " " + step.Describe());
        if (step.kind == StepKind::Wait) {
            scriptTimer_.start(std::max(0, step.ms));
            inStep_ = false;
            return;
        }
        RunStep(step);
    }
    inStep_ = false;
    Note("end of script");
    Terminate(0);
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
        case StepKind::Dump: Note("no dump handler"); break;
        default: break;  // run above by RunCommonStep
        case StepKind::Snap: {
            const Image* pic = picture(step.pic)->image();
            if (pic == nullptr || pic->empty() || !SavePng(step.text, *pic)) Note("snap failed file=" + step.text);
            break;
        }
        case StepKind::Close: window_->close(); break;
    }
}


}  // namespace ralvo
