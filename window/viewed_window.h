#pragma once

#include "window/frame_costs.h"

#include <QWidget>

namespace zukei {

class CanvasView;
class WindowView;

/// A top-level window of the program with its `WindowView` (scale, full screen, zoom, grid and
/// the menu): its event handlers hand the view the resizes, hides, paints, menu requests and
/// pinches it acts on, and pass the rest on to the window's own reactions.
class ViewedWindow : public QWidget {
    Q_OBJECT

public:
    /// Scale, full screen, zoom, grid and the menu of this window.
    WindowView& view() { return *view_; }
    const WindowView& view() const { return *view_; }
    /// What this window's frames have cost the program: its paints, and what its screen notes
    /// of its animations and drags.
    FrameCosts& frame_costs() { return frame_costs_; }
    const FrameCosts& frame_costs() const { return frame_costs_; }

signals:
    /// A file from the desktop was dropped on the window: the figure file to open.
    void file_dropped(const QString& path);

protected:
    ViewedWindow();
    /// Makes the window's view once its controls are laid out; `canvas` is the window's canvas,
    /// filling its client area at scale 1 (null for a window without one).
    void make_view(CanvasView* canvas);
    /// A resize the view did not make: by the window's edges, or before the view was made.
    virtual void window_resized(QResizeEvent* event) { QWidget::resizeEvent(event); }

    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    /// Takes one local file; what it is, opening it tells.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    WindowView* view_ = nullptr;
    CanvasView* canvas_ = nullptr;
    FrameCosts frame_costs_;
};

} // namespace zukei
