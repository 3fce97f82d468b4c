/*
 * Builds a read-only table with one row per ReplayRowView, in the order given, where only whole
 * single rows can be selected. Play is enabled only while a row is selected, and a double click
 * accepts too. After exec returns, Chosen reads the dialog's result and the selected row.
 */
#include "platform/qt/replay_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ralvo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ReplayListDialog::ReplayListDialog(QWidget* owner, const QIcon& icon, const Texts& texts,
                                   const std::vector<ReplayRowView>& rows)
    : QDialog(owner) {
    setWindowTitle(Q(texts.Tr("ReplayDialog", "ラルボのリプレイ")));
    setWindowIcon(icon);
    auto* layout = new QVBoxLayout(this);
    // The headings are marked with RALVO_TEXT here and translated through Tr below. Their order
    // must match the cells in each row.
    const char* headings[] = {RALVO_TEXT("ReplayDialog", "スコア表"), RALVO_TEXT("ReplayDialog", "日時"),
                              RALVO_TEXT("ReplayDialog", "腕前"), RALVO_TEXT("ReplayDialog", "盤面"),
                              RALVO_TEXT("ReplayDialog", "得点"), RALVO_TEXT("ReplayDialog", "クリア")};
    // Six columns, matching the six headings and the six cells per row.
    table_ = new QTableWidget(static_cast<int>(rows.size()), 6, this);
    QStringList labels;
    for (const char* h : headings) labels << Q(texts.Tr("ReplayDialog", h));
    table_->setHorizontalHeaderLabels(labels);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ReplayRowView& row = rows[static_cast<size_t>(r)];
        // A star marks a game that is in the score table; other games leave the cell empty.
        const QString cells[] = {row.inTable ? QStringLiteral("★") : QString(), Q(row.date), Q(row.skill),
                                 Q(row.size), Q(row.score), Q(row.clears)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns 4 and 5 (score and clears) align right; the rest are centred.
            item->setTextAlignment(c >= 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // The date column takes any width left over after the others fit their contents.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setMinimumWidth(560);
    layout->addWidget(table_);
    if (rows.empty()) layout->addWidget(new QLabel(Q(texts.Tr("ReplayDialog", "リプレイはまだありません。")), this));
    layout->addWidget(new QLabel(
        Q(texts.Tr("ReplayDialog", "再生中: 1、2、4 キーで速さ、Esc でおわり")), this));

    auto* buttons = new QDialogButtonBox(this);
    play_ = buttons->addButton(Q(texts.Tr("ReplayDialog", "再生")), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // Play stays disabled until the selection handler sees a selected row.
    play_->setEnabled(false);
    QObject::connect(table_, &QTableWidget::itemSelectionChanged, this,
                     [this] { play_->setEnabled(!table_->selectedItems().isEmpty()); });
    QObject::connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Selecting row 0 fires itemSelectionChanged, so Play starts enabled whenever the list has
    // rows.
    if (!rows.empty()) table_->selectRow(0);
}

int ReplayListDialog::Chosen() const {
    // Cancel, or closing the window, yields -1 even if a row is selected.
    if (result() != QDialog::Accepted) return -1;
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    // Selection is by single whole rows, so every selected item shares one row. The first item's
    // row is the index into rows.
    return selected.isEmpty() ? -1 : selected.first()->row();
}

}  // namespace ralvo
