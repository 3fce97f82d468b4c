// The board message label: the game's pixel lettering when the glyph strip has every character of
// the text, an ordinary font otherwise.
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "platform/qt/qt_platform.h"

namespace ralvo {

// A false from Load is only noted; PixelCaption then falls back to the ordinary font wherever
// Covers says no.
void QtPlatform::SetLabelFont(const Image& strip) {
    if (!labelFont_.Load(strip)) Note("the board label's glyph strip has the wrong size; using an ordinary font");
}

// Empty when any character is missing from the strip, so every caller falls back to a font; the
// colour's alpha byte is forced opaque.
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

// Reports the unzoomed pixel caption's size when the strip covers the text, otherwise measure_'s
// size hint at the point size, clamped to at least 1.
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
    // labelShown_ keeps the point size, place and pixels so PlaceLabel can redo them whenever the
    // zoom changes.
    labelShown_ = LabelShown{pointSize, x, y, PixelCaption(text, pointSize, color)};
    if (!labelShown_->pixels) {
        // Clears a pixel caption left from an earlier label.
        label_->setPixmap(QPixmap());
        label_->setText(QString::fromStdString(text));
        measure_.setText(QString::fromStdString(text));
    }
    PlaceLabel();
    label_->show();
    label_->raise();
}

void QtPlatform::PlaceLabel() {
    if (!labelShown_) return;
    // The text's size and place follow the board's zoom; at Qt's own ratio a picture pixel is a
    // logical one.
    const int r = std::max(1, qRound(label_->devicePixelRatioF()));
    // With offset (10,20), x 5, y 3 and zoom 2 the point is (20,26); at ratio 2 it becomes logical
    // (10,13).
    const QPoint at = basePic_->offset() + QPoint(labelShown_->x, labelShown_->y) * zoom_;
    const QPoint logical(at.x() / r, at.y() / r);
    QSize size;
    if (labelShown_->pixels) {
        QImage zoomed = ZoomedImage(*labelShown_->pixels, zoom_);
        zoomed.setDevicePixelRatio(r);
        label_->setPixmap(QPixmap::fromImage(zoomed));
        // Rounded up, so a 21-pixel-wide zoomed picture at ratio 2 takes 11 logical pixels.
        size = QSize((zoomed.width() + r - 1) / r, (zoomed.height() + r - 1) / r);
    } else {
        QFont font = QApplication::font();
        // The point size grows with the zoom and shrinks by the ratio, never below 1.
        font.setPointSizeF(std::max(1.0, labelShown_->pointSize * static_cast<double>(zoom_) / r));
        label_->setFont(font);
        measure_.setFont(font);
        size = measure_.sizeHint();
    }
    label_->setGeometry(QRect(logical, size));
}

void QtPlatform::HideLabel() {
    // With labelShown_ empty, PlaceLabel returns at once.
    labelShown_.reset();
    label_->hide();
}

void QtPlatform::ShowBoardCover(const std::string& text) {
    coverText_ = text;
    PlaceCover();
    cover_->show();
    cover_->raise();
}

void QtPlatform::PlaceCover() {
    // Nothing to place until ShowBoardCover has set a text.
    if (!coverText_) return;
    // Lettered as the stage caption, at the board's zoom.
    constexpr int kPointSize = 30;
    const int r = std::max(1, qRound(cover_->devicePixelRatioF()));
    if (const auto img = PixelCaption(*coverText_, kPointSize, kWhite)) {
        QImage zoomed = ZoomedImage(*img, zoom_);
        zoomed.setDevicePixelRatio(r);
        cover_->setPixmap(QPixmap::fromImage(zoomed));
    } else {
        QFont font = QApplication::font();
        font.setPointSizeF(std::max(1.0, kPointSize * static_cast<double>(zoom_) / r));
        cover_->setFont(font);
        cover_->setText(QString::fromStdString(*coverText_));
    }
    // The cover spans the whole board picture.
    cover_->setGeometry(basePic_->rect());
}

void QtPlatform::HideBoardCover() {
    coverText_.reset();
    cover_->hide();
}

}  // namespace ralvo
