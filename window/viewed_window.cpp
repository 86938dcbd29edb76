#include "window/viewed_window.h"

#include "window/window_view.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QResizeEvent>

namespace zukei {

void ViewedWindow::make_view(CanvasView* canvas)
{
    view_ = new WindowView(*this, canvas);
}

void ViewedWindow::resizeEvent(QResizeEvent* event)
{
    if (view_ && view_->take_resize(event->size()))
        return;
    window_resized(event);
}

void ViewedWindow::hideEvent(QHideEvent* event)
{
    if (view_)
        view_->window_hidden();
    QWidget::hideEvent(event);
}

void ViewedWindow::paintEvent(QPaintEvent* event)
{
    if (view_)
        view_->paint_backdrop(event->rect());
    QWidget::paintEvent(event);
}

void ViewedWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (view_)
        view_->context_menu(event);
    else
        QWidget::contextMenuEvent(event);
}

bool ViewedWindow::event(QEvent* event)
{
    if (view_ && (event->type() == QEvent::NativeGesture || event->type() == QEvent::Gesture) &&
        view_->gesture(event))
        return true;
    return QWidget::event(event);
}

} // namespace zukei
