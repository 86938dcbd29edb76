/*
 * Offers a top-level window's resizes, menu requests and pinches to its view first, and falls back
 * to the window's own handling when the view declines or does not exist yet. Until make_view has
 * run, view_ is null, so early events must pass through without it. Frame costs and file drops
 * need no view.
 */
#include "window/viewed_window.h"

#include "canvas/canvas_view.h"
#include "window/window_view.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QResizeEvent>

namespace zukei {

namespace {

/// The one local file `data` carries; empty for anything else (text, several files, a web
/// address).
QString dropped_file(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

ViewedWindow::ViewedWindow()
{
    setAcceptDrops(true);
}

void ViewedWindow::make_view(CanvasView* canvas)
{
    // The view becomes a QObject child of this window, which deletes it.
    view_ = new WindowView(*this, canvas);
    canvas_ = canvas;
}

void ViewedWindow::resizeEvent(QResizeEvent* event)
{
    // Zooming a 400x300 design to 150 per cent makes the view await 600x450; that resize ends
    // here, so window_resized never mistakes it for a drag of the edges.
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
    if (event->type() == QEvent::UpdateRequest) {
        // Qt paints whatever of the window is due into its backing store here, and hands it
        // on to the window system.
        FrameCosts::Timed paint(frame_costs_, FrameCosts::Work::Paint);
        // The count runs on across frames, so the difference around the paint is this frame's
        // share.
        const qint64 before = canvas_ ? canvas_->painted_pixels() : 0;
        const bool done = QWidget::event(event);
        paint.pixels = canvas_ ? canvas_->painted_pixels() - before : 0;
        return done;
    }
    return QWidget::event(event);
}

void ViewedWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Left unaccepted, the drag is refused and no drop follows.
    if (!dropped_file(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ViewedWindow::dropEvent(QDropEvent* event)
{
    const QString path = dropped_file(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit file_dropped(path);
}

} // namespace zukei
