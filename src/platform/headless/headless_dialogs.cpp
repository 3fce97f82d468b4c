// The game's own modal dialogs in the headless back end: logged, and answered by
// the script (name and dialog steps) while it goes on running.
#include <charconv>
#include <utility>

#include "platform/headless/headless_platform.h"

namespace ralvo {

// Marks a dialog as open for its lifetime and logs its opening and closing.
class HeadlessPlatform::ModalScope {
public:
    // Opening a dialog drops any unhandled button, so the dialog never acts on a press meant for
    // an earlier one; the depth count is what RunDialogStep and the hold hook in PumpEvents test.
    ModalScope(HeadlessPlatform& p, std::string name) : p_(p), name_(std::move(name)) {
        ++p_.modalDepth_;
        p_.dialogButton_.reset();
        p_.AddLog("dialog name=" + LogQuote(name_));
    }
    // Runs on every return from a dialog and on any exception leaving it, so the depth goes back
    // and no name box or pending button outlives the dialog.
    ~ModalScope() {
        --p_.modalDepth_;
        p_.nameBoxShown_ = false;
        p_.dialogButton_.reset();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    void Closed(const char* how) { p_.AddLog("dialog closed name=" + LogQuote(name_) + " how=" + how); }

private:
    HeadlessPlatform& p_;
    std::string name_;
};

// A Dialog step is always consumed: with no dialog open it is only logged, otherwise its text
// becomes the pending button, and a second step before the dialog takes it overwrites the first.
bool HeadlessPlatform::RunDialogStep(const ScriptStep& step) {
    if (step.kind == StepKind::Dialog) {
        if (modalDepth_ == 0)
            AddLog("dialog none open");
        else
            dialogButton_ = step.text;
        return true;
    }
    // The main window takes no input while a modal dialog is open.
    if (modalDepth_ == 0 || !StepForMainWindow(step.kind)) return false;
    // Returning true drops the step, so the main window never sees it.
    AddLog("dialog blocks");
    return true;
}

// Gives empty text when no button is pending, and hands each press out only once.
std::string HeadlessPlatform::TakeDialogButton() {
    std::string button = dialogButton_.value_or("");
    dialogButton_.reset();
    return button;
}

bool HeadlessPlatform::DialogInputReady() const {
    // A queued name counts only while the open score dialog shows its name box, so names queued
    // for other dialogs stay waiting.
    return dialogButton_.has_value() || (nameBoxShown_ && !queued_.names.empty());
}

// Each pass lets due script steps run, which may press a button or queue a name, then waits
// without a limit so virtual time moves on to the next due step.
bool HeadlessPlatform::AwaitDialogInput() {
    for (;;) {
        if (DialogInputReady()) return true;
        // Nothing more will come once the last step has run and its wait is over.
        if (!clock_.Loaded() || (!feeder_ && clock_.ScriptOver())) return false;
        PumpEvents();
        if (DialogInputReady()) return true;
        // Checked after pumping so that the last step's effect is seen before the dialog gives up
        // and closes by its frame.
        if (clock_.ScriptOver()) return false;
        WaitForEvents(-1);
    }
}

void HeadlessPlatform::LogScoreView(const ScoreDialogView& view) {
    // Rows count from 0 and ranks from 1, so nameRow 2 logs rank=3; a negative nameRow logs
    // rank=11 and namebox=0.
    const int rank = view.nameRow >= 0 ? view.nameRow + 1 : 11;
    AddLog("score rank=" + std::to_string(rank) + " namebox=" + std::to_string(view.nameRow >= 0));
    for (size_t r = 0; r < view.rows.size(); ++r) {
        const ScoreRowView& row = view.rows[r];
        const bool named = static_cast<int>(r) == view.nameRow;
        AddLog("score row order=" + LogQuote(row.order) + " score=" + LogQuote(row.score) +
               " clear=" + LogQuote(row.clear) + (named ? " namebox=\"\"" : " gamer=" + LogQuote(row.gamer)));
    }
}

void HeadlessPlatform::ScoreDialog(const ScoreDialogView& view, const ScoreDialogActions& actions) {
    ModalScope modal(*this, "Score");
    nameBoxShown_ = view.nameRow >= 0;
    LogScoreView(view);
    for (;;) {
        if (!AwaitDialogInput()) {
            modal.Closed("frame");
            return;
        }
        // A pending button is handled before any queued name; no button means DialogInputReady
        // found a name with the name box shown, so front() has an element.
        if (!dialogButton_) {
            // A name for the name box: typed into it, then OK.
            const std::string name = std::move(queued_.names.front());
            queued_.names.pop_front();
            AddLog("score ok name=" + LogQuote(name));
            actions.ok(name);
            modal.Closed("ok");
            return;
        }
        const std::string button = TakeDialogButton();
        if (button == "ok") {
            AddLog("score ok name=\"\"");
            actions.ok("");
            modal.Closed("ok");
            return;
        }
        if (button == "close") {
            modal.Closed("frame");
            return;
        }
        if (button == "clear") {
            AddLog("score clear");
            // clear returns the table as it now is, and the name box may be gone, so nameBoxShown_
            // follows the new view before any name is accepted again.
            const ScoreDialogView shown = actions.clear();
            nameBoxShown_ = shown.nameRow >= 0;
            LogScoreView(shown);
            continue;
        }
        // An unknown button keeps the dialog open and waits for more input.
        AddLog("dialog has no button " + LogQuote(button));
    }
}

void HeadlessPlatform::AboutDialog(const std::string& verTxt, const std::string& licence,
                                   const std::function<void()>& help) {
    ModalScope modal(*this, "About");
    AddLog("about text=" + LogQuote(verTxt));
    AddLog("about licence=" + LogQuote(licence));
    for (;;) {
        if (!AwaitDialogInput()) {
            modal.Closed("frame");
            return;
        }
        const std::string button = TakeDialogButton();
        if (button == "ok" || button == "close") {
            // The close button is logged as frame, the same as a dialog closed because the script
            // ran out.
            modal.Closed(button == "ok" ? "ok" : "frame");
            return;
        }
        if (button == "help") {
            AddLog("about help");
            // help runs while this dialog stays open, and the loop then waits again.
            help();
            continue;
        }
        AddLog("dialog has no button " + LogQuote(button));
    }
}

// Opens no modal scope and runs no script step: it reads at most one queued answer at once and
// returns.
int HeadlessPlatform::ReplayDialog(const std::vector<ReplayRowView>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReplayRowView& r = rows[i];
        AddLog("replays row n=" + std::to_string(i + 1) + " date=" + LogQuote(r.date) + " skill=" + LogQuote(r.skill) +
               " size=" + LogQuote(r.size) + " score=" + LogQuote(r.score) + " clears=" + LogQuote(r.clears) +
               " table=" + std::to_string(r.inTable));
    }
    // The row is the number the next answer gives; none, or one out of the list, chooses nothing.
    int chosen = 0;
    if (!queued_.answers.empty()) {
        const std::string answer = std::move(queued_.answers.front());
        queued_.answers.pop_front();
        // from_chars must consume the whole answer, so with four rows "3" gives chosen 3 and
        // returns 2, while "3 ", "+3", "0" or "5" give 0 and so return -1.
        const auto [end, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), chosen);
        if (ec != std::errc() || end != answer.data() + answer.size() || chosen < 1 ||
            chosen > static_cast<int>(rows.size()))
            chosen = 0;
    }
    AddLog("replays chosen=" + std::to_string(chosen));
    // Returns a zero-based row index, or -1 when none is chosen.
    return chosen - 1;
}

}  // namespace ralvo
