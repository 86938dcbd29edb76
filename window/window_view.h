#pragma once

#include "window/view_choices.h"

#include <QAction>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QContextMenuEvent;
class QMenu;
class QWidget;

namespace zukei {

class CanvasView;

/// A menu entry with a submenu, which is made when the menu that holds the entry is: most runs
/// never open a menu, and a menu is costly to make at start-up.
class SubmenuEntry : public QAction {
    Q_OBJECT

public:
    /// `fill` puts the submenu's entries in it; the submenu belongs to `window`.
    SubmenuEntry(const QString& text, QWidget& window, std::function<void(QMenu&)> fill);

    /// The submenu, made now if it is not yet.
    QMenu* submenu();

private:
    QWidget& window_;
    std::function<void(QMenu&)> fill_;
};

/// How one top-level window is shown in a classroom: its scale, full screen and zoom, the
/// squared grid, the menu and the keys that go with them.
///
/// The scale multiplies everything the window's design gives in twips or points: the places,
/// sizes and fonts of its controls and, through the canvas, pen widths, dots and label fonts.
/// The designed size is the window's size at scale 1; a resize by the window's edges changes
/// it (the controls keep their place and size at the scale in force). Full screen shows the
/// designed window at the largest scale at which it fits the screen, centred on white, and
/// gives back the window as it was; zoom grows the window in `zoom_steps`, as far as the
/// screen allows. The world frame is the screen's and never changes with the scale.
///
/// The menu holds 方眼, 全画面表示, 拡大, 縮小, 元の大きさ, 操作のしかた and このソフトについて;
/// `add_menu_action` adds more. Every action's shortcut works anywhere on the window; the menu
/// itself is made when it is first opened or asked for.
class WindowView : public QObject {
    Q_OBJECT

public:
    /// `canvas` is the window's canvas, filling its client area at scale 1; null for the
    /// opening screen.
    WindowView(QWidget& window, CanvasView* canvas);

    double scale() const { return scale_; }
    bool full_screen() const { return full_screen_; }
    /// The zoom of the window outside full screen, one of `zoom_steps`.
    int zoom_percent() const { return zoom_percent_; }
    bool grid() const { return grid_; }
    /// The window's client size at scale 1.
    QSize designed_size() const;

    void set_grid(bool on);
    /// The grid as the menu's 方眼 sets it: on every window, and kept for the next run.
    void choose_grid(bool on);
    void zoom_in();
    void zoom_out();
    /// The designed size again.
    void zoom_reset();
    /// The largest zoom step up to `percent` at which the window fits its screen.
    void set_zoom(int percent);
    void set_full_screen(bool on);
    /// Test seam: the window at `scale` outside full screen, whatever the screen's size.
    void set_windowed_scale(double scale);

    /// The menu, as the right button, the menu key and Shift+F10 open it.
    QMenu& menu();
    /// Opens the menu at `global` (screen pixels).
    void popup_menu(QPoint global);
    /// Adds `action` to the menu, before 操作のしかた, and makes its shortcut work on the
    /// window. The window takes no ownership.
    void add_menu_action(QAction* action);

    /// The choices this window takes when shown and writes when the viewer changes them.
    void share(SharedViewChoices& choices) { shared_ = &choices; }
    /// The shared choices; null when the window keeps its own.
    SharedViewChoices* shared_choices() const { return shared_; }
    /// Called with the shared choices as `show_window` takes them, for the window's own.
    std::function<void(const ViewChoices&)> took_choices;
    /// Takes the shared choices (grid, zoom, full screen) and shows the window as they say.
    void show_window();
    /// The folder the last picture went to, kept with the shared choices; empty for none.
    QString picture_folder() const;
    void remember_picture_folder(const QString& folder);

    /// Called after the canvas and the controls have taken a new scale or place, so that the
    /// screen sets its world window for the canvas's new size.
    std::function<void()> rescaled;
    /// Whether the pointer is busy on the canvas (a drag under way): a right press then
    /// opens no menu.
    std::function<bool()> pointer_busy;

    // The window's events, handed on by the window's own handlers.
    /// A new size of the window. True when it is a change of scale or full screen that this
    /// view made, which the window's own resize reaction does not see; false for a resize by
    /// the window's edges, which the designed size follows.
    bool take_resize(QSize size);
    /// The window is hidden: a button held down is let go with it.
    void window_hidden();
    /// Paints round the designed window what the view shows there (white, in full screen),
    /// before the window's own paint of `area`.
    void paint_backdrop(const QRect& area);
    /// Opens the menu, unless the request comes from a right press that belongs to a drag.
    void context_menu(QContextMenuEvent* event);
    /// A pinch on a touchpad or a touch screen zooms; true for the gesture events it took.
    bool gesture(QEvent* event);

private:
    struct Designed {
        QPointer<QWidget> widget;
        QRect rect;
        QFont font;
        bool own_font = false;
    };

    QAction* make_action(const QString& text, QList<QKeySequence> keys);
    /// Puts `action` in `menu`, before `before` (at the end when null), with its submenu.
    static void put_in_menu(QMenu& menu, QAction* action, QAction* before);
    void capture_design();
    /// Places the controls and the canvas for `scale`, the designed window's top-left corner
    /// at `offset`.
    void lay_out(double scale, QPoint offset);
    void fit_to(QSize area);
    /// The window's size at `scale`.
    QSize size_at(double scale) const;
    bool fits_screen(double scale) const;
    void publish();
    void pinch(double factor);
    void update_actions();

    QWidget& window_;
    CanvasView* canvas_;
    QMenu* menu_ = nullptr;
    QAction* grid_action_;
    QAction* full_screen_action_;
    QAction* zoom_in_action_;
    QAction* zoom_out_action_;
    QAction* zoom_reset_action_;
    QAction* help_action_;
    QAction* about_action_;
    /// The actions added for the menu before it was made.
    QList<QAction*> added_;
    QAction* help_separator_ = nullptr;
    QAction* leave_action_;
    SharedViewChoices* shared_ = nullptr;

    std::vector<Designed> design_;
    QSize designed_size_;
    double scale_ = 1.0;
    QPoint offset_;
    int zoom_percent_ = 100;
    bool full_screen_ = false;
    bool grid_ = false;
    QRect normal_geometry_;
    /// The last picture's folder of a window that shares no choices.
    QString own_picture_folder_;
    /// A size this object asked the window to take; its resize is a change of scale, not a
    /// resize by the window's edges.
    QSize awaited_size_;
    /// How far an unfinished pinch has zoomed.
    double pinch_factor_ = 1.0;
};

} // namespace zukei
