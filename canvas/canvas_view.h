#pragma once

#include "canvas/canvas.h"

#include <QWidget>

namespace zukei {

/// The widget that shows a canvas under a screen's controls and hands it the pointer. It
/// copies the layers for the rectangles Qt repaints, gives the canvas its size and pixel
/// ratio, and maps each press, move and release to world units for the screen.
class CanvasView : public QWidget, private CanvasHost {
    Q_OBJECT

public:
    explicit CanvasView(QWidget* parent = nullptr);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }

    void set_pointer_handler(PointerHandler* handler) { pointer_handler_ = handler; }
    void set_describer(const CanvasDescriber* describer) { describer_ = describer; }
    const CanvasDescriber* describer() const { return describer_; }

    /// Sets the scale and moves the view to `geometry` (its parent's pixels), keeping the
    /// picture (see `Canvas::begin_rescale`).
    void rescale(double scale, const QRect& geometry);

    /// The device pixels of the layers copied to the screen by every paint so far.
    qint64 painted_pixels() const { return painted_pixels_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize canvas_size() const override { return size(); }
    qreal canvas_pixel_ratio() const override { return devicePixelRatioF(); }
    void canvas_changed(const QRect& area) override;
    void canvas_repaint() override { repaint(); }
    WorldPoint event_position(const QMouseEvent* event) const;

    Canvas canvas_{this};
    PointerHandler* pointer_handler_ = nullptr;
    const CanvasDescriber* describer_ = nullptr;
    /// The view has had a press and no release since.
    bool pressed_ = false;
    qint64 painted_pixels_ = 0;
};

} // namespace zukei
