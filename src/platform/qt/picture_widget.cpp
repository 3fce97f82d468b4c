#include "platform/qt/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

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

void ZoomInto(const QImage& image, int zoom, QImage& out) {
    // Whole pixels are copied, so any 32-bit format keeps its colours and transparency.
    const QImage src = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    zoom = std::max(zoom, 1);
    // The picture is drawn again on every refresh: the last one's memory serves.
    if (out.size() != src.size() * zoom || out.format() != src.format())
        out = QImage(src.width() * zoom, src.height() * zoom, src.format());
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(out.scanLine(y * zoom));
        for (int x = 0; x < src.width(); ++x)
            for (int k = 0; k < zoom; ++k) first[x * zoom + k] = in[x];
        for (int k = 1; k < zoom; ++k)
            std::memcpy(out.scanLine(y * zoom + k), first, static_cast<size_t>(out.width()) * sizeof(QRgb));
    }
}

QImage ZoomedImage(const QImage& image, int zoom) {
    QImage out;
    ZoomInto(image, zoom, out);
    return out;
}

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PictureWidget::SetZoom(int zoom, QPoint offset) {
    zoom_ = zoom;
    offset_ = offset;
    update();
}

bool PictureWidget::AtLogicalPixels() const {
    return zoom_ == 0 || (zoom_ == qRound(devicePixelRatioF()) && offset_.isNull());
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_ == nullptr || image_->empty()) return;
    // No smoothing: at a whole device pixel ratio each game pixel becomes a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (AtLogicalPixels()) {
        painter.drawImage(0, 0, Wrap(*image_));
        return;
    }
    // Another zoom than Qt's own: the picture is blown up here and drawn one to one in
    // device pixels, which an image of the screen's ratio is.
    const qreal ratio = devicePixelRatioF();
    ZoomInto(Wrap(*image_), zoom_, zoomed_);
    zoomed_.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(offset_) / ratio, zoomed_);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    const int button = WindowsMouseButton(event->button());
    if (button == 0) return;
    QPointF p = event->position();
    if (!AtLogicalPixels()) p = (p * devicePixelRatioF() - QPointF(offset_)) / zoom_;
    emit pressed(button, p.x(), p.y());
}

}  // namespace ralvo
