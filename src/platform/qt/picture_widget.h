// The widget that shows one of the game's pictures.
#pragma once
#include <QWidget>

#include "platform/image.h"

namespace ralvo {

// Shows one of the game's pictures at its own pixel size, top-left aligned.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(QWidget* parent);
    void SetImage(const Image* image) { image_ = image; }
    const Image* image() const { return image_; }

signals:
    void pressed(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Image* image_ = nullptr;
};

}  // namespace ralvo
