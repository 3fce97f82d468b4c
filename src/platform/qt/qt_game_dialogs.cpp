// The game's own dialogs in the real window, and the number format they use.
#include <QLocale>
#include <cstdlib>

#include "platform/qt/about_dialog.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_dialog.h"
#include "platform/qt/score_dialog.h"

namespace ralvo {

std::string QtPlatform::ThousandsSeparator() { return QLocale().groupSeparator().toStdString(); }

// A hidden window owns no dialog, so each dialog then opens as a window of its own.
QWidget* QtPlatform::DialogOwner() { return window_->isVisible() ? window_.get() : nullptr; }

void QtPlatform::ScoreDialog(const ScoreDialogView& view, const ScoreDialogActions& actions) {
    ScoreForm form(DialogOwner(), icon_, texts_, actions);
    form.Show(view);
    // ExecDialog runs the form modally, so this returns only once the dialog is closed.
    ExecDialog(form);
}

void QtPlatform::AboutDialog(const std::string& verTxt, const std::string& licence,
                             const std::function<void()>& help) {
    AboutForm form(DialogOwner(), icon_, texts_, QString::fromStdString(verTxt), QString::fromStdString(licence), help);
    ExecDialog(form);
}

int QtPlatform::ReplayDialog(const std::vector<ReplayRowView>& rows) {
    // A script chooses by the row's number, as an answer.
    if (!queued_.answers.empty()) {
        const std::string answer = queued_.answers.front();
        queued_.answers.pop_front();
        Note("replays chosen=" + answer);
        // Rows count from 1 here: with three rows, "2" gives index 1, while "0", "4", or text atoi
        // reads as 0 all give -1.
        const int row = std::atoi(answer.c_str());
        return row >= 1 && row <= static_cast<int>(rows.size()) ? row - 1 : -1;
    }
    // No queued answer, so the player picks a row in a real dialog.
    ReplayListDialog dialog(DialogOwner(), icon_, texts_, rows);
    dialog.exec();
    // Whatever row the dialog recorded, as it holds it after closing.
    return dialog.Chosen();
}

}  // namespace ralvo
