#pragma once

#include "canvas/canvas.h"
#include "screen/world_frame.h"

#include <QWidget>

class QAction;
class QPushButton;

namespace zukei {

class Pacer;
class PictureCommands;
class WindowView;

/// Whether a drag is under way on a movement screen.
enum class DragState { Idle = 1, Dragging = 2 };

/// What every movement screen shares: its canvas under the controls, its world frame, the
/// load step, the activation step, the redraw cycle, the initial-screen step, the return to
/// the opening screen and the paced frames of its animation. Each screen fills in its share.
///
/// Animations run inside a button's click handler and pause between frames, so other
/// handlers run nested in them. The initial-screen step, the return to the opening screen
/// and a resize cancel a running animation: it returns at its next pause, drawing nothing
/// more. A close action ends the program, and every pause then returns false.
///
/// The screen handles its canvas's pointer and describes its canvas: each screen's
/// `mouse_down`, `mouse_move` and `mouse_up` and its `canvas_name` and `canvas_description`
/// are called by the canvas directly.
///
/// In a classroom (see `WindowView`) the screen is scaled, shown full screen or zoomed and
/// shows the squared grid; a change of scale keeps the picture and the mode, and an
/// animation under way goes on at the new scale. Page Down and Right press the screen's
/// step (`presenter_step`), Home its "初期画面" button.
class MovementScreen : public QWidget, public PointerHandler, protected CanvasDescriber {
    Q_OBJECT

public:
    /// `movement` names the movement (平行移動 …) for the pictures taken of the canvas;
    /// `client` is the client area's place and size in pixels.
    MovementScreen(Pacer& pacer, const QString& caption, const QString& movement, QRect client);

    Canvas& canvas() { return *canvas_; }
    const Canvas& canvas() const { return *canvas_; }
    const WorldFrame& frame() const { return frame_; }
    /// 図をコピー, 図を保存… and 印刷…, with their keys on this window.
    PictureCommands& picture_commands() { return *picture_commands_; }
    bool animating() const { return animating_; }
    /// Whether a drag is under way; a screen without drags is always `Idle`.
    virtual DragState drag_state() const { return DragState::Idle; }

    /// Scale, full screen, zoom, grid and the menu of this window.
    WindowView& view() { return *view_; }
    const WindowView& view() const { return *view_; }
    /// Adds `action` to the canvas's menu (before 操作のしかた); its shortcut works anywhere
    /// on the window. The screen takes no ownership; give the action the screen as parent.
    void add_menu_action(QAction* action);

    /// Where a point dragged to `at` goes: to the nearest whole units while the grid shows,
    /// else to `at`. The reach of the pointer is measured from `at` as before.
    WorldPoint placed(WorldPoint at) const;

    /// The frame part, then the screen's share: the world frame, a white background and the
    /// screen's initial mode, counters and texts. Keeps the previous frame when the client
    /// area has no width or no height.
    void load_step();
    /// The start figure. Runs when the screen is shown from the opening screen. A screen
    /// whose redraw cycle found no client area when it was left (see `redraw_cycle`) runs
    /// the load step first, so that its mode and texts are the start figure's.
    void activation_step();
    /// Resize, and the return to the opening screen after hiding the window.
    void redraw_cycle();
    /// The "初期画面" button.
    void initial_screen_step();
    /// The "オープニングへ" button: hides the screen, runs the redraw cycle and asks for the
    /// opening screen.
    void return_to_opening();

signals:
    void opening_requested();
    void close_all_requested();

protected:
    /// The screen's share of the load step.
    virtual void load_share() = 0;
    /// The activation step's content: the screen's start figure.
    virtual void start_figure() = 0;
    /// What the redraw cycle does after the load step.
    virtual void redraw_share() = 0;
    /// The last part of the initial-screen step: shows the manual button where there is one.
    virtual void show_manual_button() {}
    /// What Page Down (or Right, from a presentation remote) presses: the manual button while
    /// it shows. Nothing by default.
    virtual void presenter_step() {}

    /// Erases both layers: `persistent` on, `clear`, `persistent` off.
    void clear_both_layers();

    /// Connects the screen's "初期画面", "オープニングへ" and "すべて閉じる" buttons.
    void connect_navigation(QPushButton* initial_screen, QPushButton* opening,
                            QPushButton* close_all);

    /// Marks the run of one animation; clicks on the movement buttons are ignored while one
    /// runs (see `animating`).
    class Animation {
    public:
        explicit Animation(MovementScreen& screen);
        ~Animation();
        Animation(const Animation&) = delete;
        Animation& operator=(const Animation&) = delete;

    private:
        MovementScreen& screen_;
    };

    /// The pause after one animation frame, 70 ms. False when the animation must stop at
    /// once: the program is ending, or a nested handler cancelled the animation.
    bool frame_pause();

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// What a screen reader hears: the screen's description, with the grid's whole units
    /// while it shows.
    class Description : public CanvasDescriber {
    public:
        explicit Description(const MovementScreen& screen) : screen_(screen) {}
        QString canvas_name() const override;
        QString canvas_description() const override;

    private:
        const MovementScreen& screen_;
    };

    void cancel_animation();
    void add_presenter_keys();

    Pacer& pacer_;
    Canvas* canvas_;
    PictureCommands* picture_commands_;
    Description description_{*this};
    WindowView* view_;
    QPushButton* initial_screen_button_ = nullptr;
    WorldFrame frame_;
    bool animating_ = false;
    bool animation_cancelled_ = false;
    /// The last redraw cycle found no client area and left mode, texts and figure as they were.
    bool redraw_owed_ = false;
};

} // namespace zukei
