#include "platform/qt/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

namespace ralvo {

namespace {

// Twips. The form's size and its buttons' row are ours to choose: the buttons sit
// below the line, and the margin around everything is the icon's 240.
constexpr int kWidth = 4080, kHeight = 2535;
constexpr int kButtonTop = 1800, kButtonWidth = 1455, kButtonHeight = 495;

}  // namespace

AboutForm::AboutForm(QWidget* owner, const QIcon& icon, const Texts& texts, const QString& verTxt,
                     const QString& licence, std::function<void()> help)
    : FormDialog(owner, QString::fromStdString(texts.Tr("AboutDialog", "ラルボのバージョン情報")), kWidth, kHeight) {
    AddIcon(icon, 240, 120);
    verTxt_ = AddLabel(verTxt, Twips(1200, 240, 1695, 255), Qt::AlignLeft);
    // Under the icon, across the form's width between its margins.
    licence_ = AddLabel(licence, Twips(240, 840, 3600, 255), Qt::AlignLeft);
    AddLine(240, 3840, 1560);
    ok_ = AddButton(QStringLiteral("OK"), Twips(360, kButtonTop, kButtonWidth, kButtonHeight));
    help_ = AddButton(QString::fromStdString(texts.Tr("AboutDialog", "ヘルプ")), Twips(2280, kButtonTop, kButtonWidth, kButtonHeight));
    ok_->setDefault(true);
    buttons_ = {{"ok", ok_}, {"help", help_}};
    QWidget::setTabOrder(ok_, help_);
    ok_->setFocus();
    OnClick(ok_, "ok", [this] { accept(); });
    OnClick(help_, "help", [help = std::move(help)] { help(); });
}

}  // namespace ralvo
