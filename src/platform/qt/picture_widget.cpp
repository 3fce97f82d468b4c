#include "platform/qt/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_platform.h"

namespace ralvo {

namespace {

// Wraps the game's picture without copying. Format_RGB32 ignores the top byte,
// which the game keeps at 0.
QImage Wrap(const Image& img) {
    return QImage(reinterpret_cast<const uchar*>(img.data()), img.width(), img.height(),
                  img.width() * 4, QImage::Format_RGB32);
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel we own is painted from the picture; the rest stays as it was.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    if (image_ == nullptr || image_->empty()) {
        painter.fillRect(all, Qt::black);
        return;
    }
    // On a display with a device pixel ratio of 2 or more each game pixel becomes a
    // sharp block: no smoothing (the ratio itself is whole, see high_dpi.h).
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, Wrap(*image_));
    // Anything the picture does not cover (it may be smaller than the widget).
    if (image_->width() < all.width())
        painter.fillRect(image_->width(), 0, all.width() - image_->width(), all.height(), Qt::black);
    if (image_->height() < all.height())
        painter.fillRect(0, image_->height(), all.width(), all.height() - image_->height(), Qt::black);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    const int button = WindowsMouseButton(event->button());
    if (button == 0) return;
    const QPointF p = event->position();
    emit pressed(button, p.x(), p.y());
}

}  // namespace ralvo
