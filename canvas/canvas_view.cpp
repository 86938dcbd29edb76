#include "canvas/canvas_view.h"

#include "canvas/canvas_accessible.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zukei {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    install_canvas_accessibility();
}

void CanvasView::canvas_changed(const QRect& area)
{
    if (area.isEmpty())
        update();
    else
        update(area);
}

void CanvasView::rescale(double scale, const QRect& geometry)
{
    canvas_.begin_rescale(scale);
    setGeometry(geometry);
    canvas_.end_rescale();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    canvas_.composite(painter, event->region());
    const qreal ratio = devicePixelRatioF();
    for (const QRect& part : event->region())
        painted_pixels_ += qint64(part.width() * ratio) * qint64(part.height() * ratio);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    canvas_.fit_host();
}

WorldPoint CanvasView::event_position(const QMouseEvent* event) const
{
    const WorldPoint exact = canvas_.to_world(event->position());
    // The mouse reports world positions in single precision; screens store them as they come.
    return {double(float(exact.x)), double(float(exact.y))};
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    if (pointer_handler_)
        pointer_handler_->mouse_down(event_position(event));
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    // No button held after a press: its release went elsewhere (Qt keeps back the releases
    // that follow a press closing a popup menu, such as the angle box's own). The drag ends
    // here, as at that release, rather than go on under a pointer with no button held.
    if (pressed_ && event->buttons() == Qt::NoButton) {
        mouseReleaseEvent(event);
        return;
    }
    if (pointer_handler_)
        pointer_handler_->mouse_move(event_position(event));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    if (pointer_handler_)
        pointer_handler_->mouse_up(event_position(event));
    announce_figure_change(*this);
}

} // namespace zukei
