#pragma once

#include "canvas/canvas_view.h"
#include "screen/animator.h"
#include "screen/scene.h"

#include "window/viewed_window.h"

#include <functional>

class QAction;
class QPushButton;

namespace zukei {

class PictureCommands;
class WindowView;

/// What every movement screen's window shares: its canvas under the controls, the animator
/// its scene runs on, the load step, the activation step, the redraw cycle, the
/// initial-screen step, the return to the opening screen, and the wiring of the movement
/// buttons. Each screen lays out its controls, makes its scene and shows what the scene's
/// controls say (`show_controls`).
///
/// The movement buttons are ignored while an animation runs. The initial-screen step, the
/// return to the opening screen and a resize cancel a running animation: no further frame is
/// drawn and its end steps never run.
///
/// The canvas hands the pointer to the scene and asks this window what a screen reader
/// hears.
///
/// In a classroom (see `WindowView`) the screen is scaled, shown full screen or zoomed and
/// shows the squared grid; a change of scale keeps the picture and the mode, and an
/// animation under way goes on at the new scale. Page Down and Right press the screen's
/// step (`presenter_step`), Home its "初期画面" button.
class MovementScreen : public ViewedWindow, protected CanvasDescriber, private PointerHandler {
    Q_OBJECT

public:
    /// `movement` names the movement (平行移動 …) for the pictures taken of the canvas;
    /// `client` is the client area's place and size in pixels.
    MovementScreen(FrameClock& clock, const QString& caption, const QString& movement,
                   QRect client);

    Canvas& canvas() { return canvas_view_->canvas(); }
    const Canvas& canvas() const { return canvas_view_->canvas(); }
    CanvasView& canvas_view() { return *canvas_view_; }
    const WorldFrame& frame() const { return scene_->frame(); }
    /// 図をコピー, 図を保存… and 印刷…, with their keys on this window.
    PictureCommands& picture_commands() { return *picture_commands_; }
    bool animating() const { return animator_.running(); }
    Animator& animator() { return animator_; }
    /// Whether a drag is under way.
    DragState drag_state() const { return scene_->drag_state(); }

    /// Adds `action` to the canvas's menu (before 操作のしかた); its shortcut works anywhere
    /// on the window. The screen takes no ownership; give the action the screen as parent.
    void add_menu_action(QAction* action);

    /// The scene's reactions to the pointer, in world units, as the canvas delivers them. The
    /// moves of a drag are noted in the window's frame costs.
    void mouse_down(WorldPoint at) override { scene_->mouse_down(at); }
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override { scene_->mouse_up(at); }
    /// The scene's mode by its name ("Editing", …).
    QString mode_name() const { return scene_->mode_name(); }

    /// The scene's load step, and the controls after it. Keeps the previous frame when the
    /// client area has no width or no height.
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
    /// Gives the window its scene, made by the screen after this base; it must live as long
    /// as the window. Runs the load step.
    void set_scene(Scene& scene);
    /// Shows on the controls what the scene's `controls` say.
    virtual void show_controls() = 0;
    /// What Page Down (or Right, from a presentation remote) presses: the manual button while
    /// it shows. Nothing by default.
    virtual void presenter_step() {}

    /// Connects a movement button to `reaction`, which its clicks run unless an animation is
    /// under way.
    void connect_movement(QPushButton* button, std::function<void()> reaction);
    /// Connects the screen's "初期画面", "オープニングへ" and "すべて閉じる" buttons.
    void connect_navigation(QPushButton* initial_screen, QPushButton* opening,
                            QPushButton* close_all);

    void window_resized(QResizeEvent* event) override;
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

    void add_presenter_keys();

    Animator animator_;
    CanvasView* canvas_view_;
    PictureCommands* picture_commands_;
    Description description_{*this};
    Scene* scene_ = nullptr;
    QPushButton* initial_screen_button_ = nullptr;
    /// The last redraw cycle found no client area and left mode, texts and figure as they were.
    bool redraw_owed_ = false;
};

} // namespace zukei
