// The widget that shows one of the game's pictures.
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "platform/image.h"

namespace ralvo {

// The picture zoomed by a whole factor, each pixel a zoom x zoom block (nearest neighbour).
QImage ZoomedImage(const QImage& image, int zoom);
// The same into out, whose memory is used again when it has the size already.
void ZoomInto(const QImage& image, int zoom, QImage& out);

// Shows one of the game's pictures, each of its pixels a block of zoom x zoom device pixels
// whose top-left lies offset device pixels into the widget. What the picture does not
// cover shows the parent's background.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(QWidget* parent);
    void SetImage(const Image* image) { image_ = image; }
    const Image* image() const { return image_; }
    // zoom 0: a picture pixel is a logical pixel, as Qt scales it.
    void SetZoom(int zoom, QPoint offset);
    int zoom() const { return zoom_; }
    QPoint offset() const { return offset_; }

signals:
    // x, y in pixels of the picture.
    void pressed(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Whether the picture's pixels are the widget's logical pixels.
    bool AtLogicalPixels() const;

    const Image* image_ = nullptr;
    int zoom_ = 0;
    QPoint offset_;
    QImage zoomed_;  // the picture at the zoom, as last drawn
};

}  // namespace ralvo
