#include "platform/qt/score_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <utility>

namespace ralvo {

namespace {

// Twips: headings, rows and columns (left, width, alignment).
constexpr int kHeadTop = 240, kRowTop = 720, kRowStep = 360, kTextHeight = 255;
constexpr int kRuleTop = 600, kRuleBottom = 4320;
constexpr int kButtonTop = 4560, kButtonWidth = 1455, kButtonHeight = 495;
constexpr int kNameBoxWidth = 2895, kNameBoxHeight = 285;

struct Column {
    const char* heading;
    int headLeft, headWidth;
    int left, width;
    Qt::Alignment align;
    int ruleLeft, ruleRight;
};

const Column kColumns[4] = {
    {RALVO_TEXT("ScoreTable", "順位"), 480, 615, 600, 375, Qt::AlignHCenter, 480, 1080},
    {RALVO_TEXT("ScoreTable", "得点"), 1200, 1215, 1320, 975, Qt::AlignRight, 1200, 2400},
    {RALVO_TEXT("ScoreTable", "クリア"), 2400, 975, 2640, 495, Qt::AlignHCenter, 2520, 3240},
    {RALVO_TEXT("ScoreTable", "名前"), 3360, 2895, 3480, 2775, Qt::AlignLeft, 3360, 6480},
};

}  // namespace

ScoreForm::ScoreForm(QWidget* owner, const QIcon& icon, const Texts& texts, ScoreDialogActions actions)
    : FormDialog(owner, QString::fromStdString(texts.Tr("ScoreDialog", "ラルボのスコア")), 6885, 5250),
      actions_(std::move(actions)) {
    for (const Column& c : kColumns) {
        AddLabel(QString::fromStdString(texts.Tr("ScoreTable", c.heading)), Twips(c.headLeft, kHeadTop, c.headWidth, kTextHeight),
                 Qt::AlignHCenter);
        AddLine(c.ruleLeft, c.ruleRight, kRuleTop);
        AddLine(c.ruleLeft, c.ruleRight, kRuleBottom);
    }
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 4; ++k)
            rows_[static_cast<size_t>(r)][static_cast<size_t>(k)] =
                AddLabel(QString(), Twips(kColumns[k].left, kRowTop + kRowStep * r, kColumns[k].width, kTextHeight),
                         kColumns[k].align);

    nameBox_ = new QLineEdit(this);
    nameBox_->resize(Px(kNameBoxWidth), Px(kNameBoxHeight));
    nameBox_->hide();
    // The score file holds only what its code page can: a Japanese player knows which
    // letters those are, others are told.
    if (texts.language() != kLangJapanese)
        nameBox_->setPlaceholderText(QString::fromStdString(
            texts.Tr("ScoreDialog", "スコアファイルに書けない文字（é、ü、ß など）は ? になります")));
    ok_ = AddButton(QStringLiteral("OK"), Twips(1800, kButtonTop, kButtonWidth, kButtonHeight));
    clear_ = AddButton(QString::fromStdString(texts.Tr("ScoreDialog", "クリア")), Twips(3720, kButtonTop, kButtonWidth, kButtonHeight));
    // Enter in the name box means OK.
    ok_->setDefault(true);
    buttons_ = {{"ok", ok_}, {"clear", clear_}};
    AddIcon(icon, 480, kButtonTop);
    AddIcon(icon, 6000, kButtonTop);

    OnClick(ok_, "ok", [this] {
        const QString text = nameBox_->isHidden() ? QString() : nameBox_->text();
        actions_.ok(text.toStdString());
        accept();
    });
    OnClick(clear_, "clear", [this] { Show(actions_.clear()); });
}

void ScoreForm::Show(const ScoreDialogView& view) {
    for (int r = 0; r < 10; ++r) {
        const ScoreRowView& row = view.rows[static_cast<size_t>(r)];
        const QString texts[4] = {QString::fromStdString(row.order), QString::fromStdString(row.score),
                                  QString::fromStdString(row.clear), QString::fromStdString(row.gamer)};
        for (int k = 0; k < 3; ++k) cell(r, k)->setText(texts[k]);
        ShowName(cell(r, 3), texts[3]);
        cell(r, 3)->setVisible(r != view.nameRow);
    }
    if (view.nameRow >= 0) {
        // The name box takes the place of the name being entered and comes first.
        nameBox_->setMaxLength(view.nameMaxLength > 0 ? view.nameMaxLength : 32767);
        nameBox_->clear();
        nameBox_->move(cell(view.nameRow, 3)->pos());
        nameBox_->show();
        QWidget::setTabOrder(nameBox_, ok_);
        QWidget::setTabOrder(ok_, clear_);
        nameBox_->setFocus();
    } else {
        nameBox_->hide();
        QWidget::setTabOrder(ok_, clear_);
        ok_->setFocus();
    }
}

void ScoreForm::ShowName(QLabel* label, const QString& name) {
    // Cut between whole characters to the column's width, marked with an ellipsis; the
    // whole name shows when the pointer rests on it.
    const QString shown = label->fontMetrics().elidedText(name, Qt::ElideRight, label->width());
    label->setText(shown);
    // A name that looks like markup goes escaped, on one line as a plain one would be.
    const QString whole = Qt::mightBeRichText(name)
                              ? QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(name.toHtmlEscaped())
                              : name;
    label->setToolTip(shown == name ? QString() : whole);
}

bool ScoreForm::TakeName(const QString& name) {
    if (nameBox_->isHidden()) return false;
    nameBox_->setText(name);
    return Press("ok");
}

std::optional<QString> ScoreForm::NameTyped() const {
    if (nameBox_->isHidden()) return std::nullopt;
    return nameBox_->text();
}

}  // namespace ralvo
