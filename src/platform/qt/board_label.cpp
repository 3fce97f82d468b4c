// The board message label: the game's pixel lettering when the glyph strip has every character of
// the text, an ordinary font otherwise.
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "platform/qt/qt_platform.h"

namespace ralvo {

void QtPlatform::SetLabelFont(const Image& strip) {
    if (!labelFont_.Load(strip)) Note("the board label's glyph strip has the wrong size; using an ordinary font");
}

std::optional<QImage> QtPlatform::PixelCaption(const std::string& text, int pointSize, Rgb color) const {
    const QString t = QString::fromStdString(text);
    if (!labelFont_.Covers(t)) return std::nullopt;
    return labelFont_.Render(t, PixelFontScale(pointSize, label_->logicalDpiY()), 0xff000000u | color);
}

void QtPlatform::ApplyLabelFont(int pointSize) {
    QFont font = QApplication::font();
    font.setPointSize(std::max(1, pointSize));
    label_->setFont(font);
    measure_.setFont(font);
}

std::pair<int, int> QtPlatform::MeasureLabel(const std::string& text, int pointSize) {
    if (const auto img = PixelCaption(text, pointSize, kWhite)) return {img->width(), img->height()};
    ApplyLabelFont(pointSize);
    measure_.setText(QString::fromStdString(text));
    const QSize size = measure_.sizeHint();
    return {size.width(), size.height()};
}

void QtPlatform::ShowLabel(const std::string& text, int pointSize, Rgb color, int style, int x, int y) {
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, QColor(static_cast<QRgb>(0xff000000u | color)));
    pal.setColor(QPalette::Window, Qt::black);
    label_->setPalette(pal);
    // style: 0 lets the board show around the text, otherwise the label is opaque.
    label_->setAutoFillBackground(style != 0);
    QSize size;
    if (const auto img = PixelCaption(text, pointSize, color)) {
        label_->setPixmap(QPixmap::fromImage(*img));
        size = img->size();
    } else {
        ApplyLabelFont(pointSize);
        label_->setText(QString::fromStdString(text));
        measure_.setText(QString::fromStdString(text));
        size = measure_.sizeHint();
    }
    label_->setGeometry(QRect(QPoint(x, y), size));
    label_->show();
    label_->raise();
}

void QtPlatform::HideLabel() { label_->hide(); }

void QtPlatform::ShowBoardCover(const std::string& text) {
    constexpr int kPointSize = 30;  // as the stage caption
    if (const auto img = PixelCaption(text, kPointSize, kWhite)) {
        cover_->setPixmap(QPixmap::fromImage(*img));
    } else {
        QFont font = QApplication::font();
        font.setPointSize(kPointSize);
        cover_->setFont(font);
        cover_->setText(QString::fromStdString(text));
    }
    cover_->setGeometry(basePic_->rect());
    cover_->show();
    cover_->raise();
}

void QtPlatform::HideBoardCover() { cover_->hide(); }

}  // namespace ralvo
