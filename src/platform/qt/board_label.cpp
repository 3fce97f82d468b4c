// The board message label.
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <algorithm>

#include "platform/qt/qt_platform.h"

namespace ralvo {

void QtPlatform::ApplyLabelFont(int pointSize) {
    QFont font = QApplication::font();
    font.setPointSize(std::max(1, pointSize));
    label_->setFont(font);
    measure_.setFont(font);
}

std::pair<int, int> QtPlatform::MeasureLabel(const std::string& text, int pointSize) {
    ApplyLabelFont(pointSize);
    measure_.setText(QString::fromStdString(text));
    const QSize size = measure_.sizeHint();
    return {size.width(), size.height()};
}

void QtPlatform::ShowLabel(const std::string& text, int pointSize, Rgb color, int style, int x, int y) {
    ApplyLabelFont(pointSize);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, QColor(static_cast<QRgb>(0xff000000u | color)));
    pal.setColor(QPalette::Window, Qt::black);
    label_->setPalette(pal);
    // style: 0 lets the board show around the text, otherwise the label is opaque.
    label_->setAutoFillBackground(style != 0);
    label_->setText(QString::fromStdString(text));
    measure_.setText(QString::fromStdString(text));
    label_->setGeometry(QRect(QPoint(x, y), measure_.sizeHint()));
    label_->show();
    label_->raise();
}

void QtPlatform::HideLabel() { label_->hide(); }

}  // namespace ralvo
