// The score dialog: the ten best results and, for a new entry, the name box.
#pragma once
#include <array>

#include "platform/platform.h"
#include "platform/qt/form_dialog.h"

class QLineEdit;

namespace ralvo {

class ScoreForm : public FormDialog {
    Q_OBJECT
public:
    ScoreForm(QWidget* owner, const QIcon& icon, const Texts& texts, ScoreDialogActions actions);

    // Shows the rows and, when a row is being named, the empty name box over its name.
    void Show(const ScoreDialogView& view);
    bool TakeName(const QString& name) override;
    std::optional<QString> NameTyped() const override;

    QLineEdit* nameBox() const { return nameBox_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* clearButton() const { return clear_; }
    // Column 0 rank, 1 score, 2 stages cleared, 3 name.
    QLabel* cell(int row, int column) const { return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

private:
    // A name in its column, shortened to fit.
    static void ShowName(QLabel* label, const QString& name);

    ScoreDialogActions actions_;
    std::array<std::array<QLabel*, 4>, 10> rows_{};
    QLineEdit* nameBox_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
};

}  // namespace ralvo
