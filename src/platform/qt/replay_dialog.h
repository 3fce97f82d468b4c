// The list of kept replays (ゲーム → リプレイ): date, skill, board, score and stages cleared,
// the score table's games marked. Play starts the one chosen; a double click does too.
#pragma once
#include <QDialog>
#include <vector>

#include "platform/platform.h"

class QPushButton;
class QTableWidget;

namespace ralvo {

class ReplayListDialog : public QDialog {
    Q_OBJECT
public:
    ReplayListDialog(QWidget* owner, const QIcon& icon, const Texts& texts, const std::vector<ReplayRowView>& rows);

    // The row chosen once the dialog has closed with Play; -1 otherwise.
    int Chosen() const;
    QTableWidget* table() const { return table_; }
    QPushButton* playButton() const { return play_; }

private:
    QTableWidget* table_ = nullptr;
    QPushButton* play_ = nullptr;
};

}  // namespace ralvo
