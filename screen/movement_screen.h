#pragma once

#include "canvas/canvas_view.h"
#include "screen/animator.h"
#include "screen/prediction.h"
#include "screen/scene.h"

#include "window/viewed_window.h"

#include <QUndoStack>

#include <functional>

class QAction;
class QPushButton;

namespace zukei {

class FigureCommands;
class LetterThrough;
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
///
/// Reshaping is undone and redone step by step on the window's own undo stack, through 元に戻す
/// (Ctrl+Z) and やり直す (Ctrl+Shift+Z, Ctrl+Y) in the canvas's menu: each drag that changed
/// the figure, each start figure that replaced another (初期画面, the return to the opening
/// screen and the screen shown again from it) and whatever the screen adds (`undo_stack`). A
/// resize adds no step, and the stack stays as it is while the window is away. Both
/// are refused while a movement is shown (its own button undoes it), an animation runs or a
/// point is dragged.
///
/// Two lesson modes, each switched on from the menu and kept with the viewer's choices, and
/// both left by "初期画面" and Home (lesson_modes.cpp):
/// - 予想してから確かめる (P): the image waits while the pupil clicks where A', B', C' will be
///   (`Prediction`); the pointer places and drags the crosses, not the figure. The automatic
///   button, the manual steps or 確かめる (R) then show the movement as usual, and once the
///   image stands at the whole movement each cross is joined to its true point with its
///   distance written under its label. Undoing the movement starts a new round.
/// - 図全体を表示 (F): the world window shows the figure, its image and what the movement
///   sweeps in the part of the canvas the controls leave free (`free_area`), with a margin,
///   and frames them anew as each movement starts and on each resize.
class MovementScreen : public ViewedWindow, protected CanvasDescriber {
    Q_OBJECT

public:
    /// `movement` names the movement (平行移動 …) for the pictures taken of the canvas;
    /// `client` is the client area's place and size in pixels.
    MovementScreen(FrameClock& clock, const QString& caption, const QString& movement,
                   QRect client);
    ~MovementScreen() override;

    Canvas& canvas() { return canvas_view_->canvas(); }
    const Canvas& canvas() const { return canvas_view_->canvas(); }
    CanvasView& canvas_view() { return *canvas_view_; }
    const WorldFrame& frame() const { return scene_->frame(); }
    /// The frame of the window at its designed size, whatever its size now.
    const WorldFrame& designed_frame() const { return designed_frame_; }
    /// 図をコピー, 図を保存… and 印刷…, with their keys on this window.
    PictureCommands& picture_commands() { return *picture_commands_; }
    /// 図形を保存… and 図形を開く… (and, in the browser, 図形のリンクをコピー) on this window.
    FigureCommands& figure_commands() { return *figure_commands_; }

    /// The figure shown, with the lesson's choices: the grid as this window shows it, the
    /// others as the last figure file opened here named them.
    figure::Figure figure() const;
    /// Shows `figure` in its start state, as the "初期画面" button would with it as the start
    /// figure, with its grid; an animation under way is cancelled. False, changing nothing,
    /// for a figure of another screen.
    bool show_figure(const figure::Figure& figure);
    bool animating() const { return animator_.running(); }
    Animator& animator() { return animator_; }
    /// Whether a drag is under way, of the figure or of a prediction's cross.
    DragState drag_state() const;
    /// The reshaping steps of this window.
    QUndoStack& undo_stack() { return undo_stack_; }
    const QUndoStack& undo_stack() const { return undo_stack_; }
    /// 元に戻す and やり直す, enabled while there is a step to take and the figure is free.
    QAction* undo_action() const { return undo_action_; }
    QAction* redo_action() const { return redo_action_; }
    /// The actions' work: one step back or forward, unless the figure is not free.
    void undo();
    void redo();

    /// 計測 (key M): the measurements and marks on the canvas, kept with the viewer's choices.
    QAction& measure_action() { return *measure_action_; }

    /// Adds `action` to the canvas's menu (before 操作のしかた); its shortcut works anywhere
    /// on the window. The screen takes no ownership; give the action the screen as parent.
    void add_menu_action(QAction* action);
    /// Lets the key of `action`, a plain letter, past the window's text boxes (the angle box),
    /// which would take it as typed: the entry runs with the focus there too.
    void let_key_past_boxes(QAction* action);

    /// The scene's reactions to the pointer, in world units, as the canvas delivers them. The
    /// moves of a drag are noted in the window's frame costs.
    void mouse_down(WorldPoint at);
    void mouse_move(WorldPoint at);
    void mouse_up(WorldPoint at);
    /// The scene's mode by its name ("Editing", …).
    QString mode_name() const { return scene_->mode_name(); }

    /// 予想してから確かめる. Switching it on puts the figure back alone (an image shown goes)
    /// and starts a round with no cross; switching it off takes the crosses away while the
    /// figure is alone, and leaves them to the movement's undo otherwise.
    bool predicting() const { return predicting_; }
    void set_predicting(bool on);
    const Prediction& prediction() const { return prediction_; }
    /// Whether the round's distances are shown.
    bool revealed() const { return round_ == Round::revealed; }
    /// 確かめる: presses the automatic button while the crosses wait for the image.
    void reveal();
    /// 図全体を表示: true when the frame is fitted. Switching it on does nothing when the
    /// controls leave no room; off, the frame is the designed one again.
    bool figure_fitted() const { return fitted_; }
    void set_figure_fitted(bool on);
    /// The part of the canvas (logical pixels, the canvas's coordinates) that the controls
    /// leave free for the movement as it stands: the rectangle clear of every control,
    /// hidden ones too (they come back), in which it shows largest.
    QRectF free_area() const;
    /// The margin kept round the movement in that area, logical pixels: a label's size.
    double fit_margin() const;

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
    /// Hides the screen for another, leaving it as the redraw cycle does.
    void step_aside();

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
    /// After `show_figure`: shows on the controls what the figure sets beyond the canvas.
    virtual void figure_shown() {}
    /// The button 確かめる presses: the screen's automatic button.
    void set_reveal_button(QPushButton* button) { reveal_button_ = button; }

    /// Connects a movement button to `reaction`, which its clicks run unless an animation is
    /// under way.
    void connect_movement(QPushButton* button, std::function<void()> reaction);
    /// Connects the screen's "初期画面", "オープニングへ" and "すべて閉じる" buttons.
    void connect_navigation(QPushButton* initial_screen, QPushButton* opening,
                            QPushButton* close_all);
    /// Shows or hides `button`. A button hidden while it has the keyboard focus leaves the
    /// focus on the canvas, where Space and Enter press nothing: Qt would pass it on to the
    /// next control, "初期画面" or a trace box, and the pupil's next Space would press that.
    void show_button(QPushButton& button, bool shown);

    void window_resized(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// 元に戻す and やり直す enabled as the stack and the figure allow now.
    void update_undo_actions();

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

    /// The canvas's pointer, through the window to the scene, so that the undo entries
    /// follow a drag's start and end.
    class Pointer : public PointerHandler {
    public:
        explicit Pointer(MovementScreen& screen) : screen_(screen) {}
        void mouse_down(WorldPoint at) override { screen_.mouse_down(at); }
        void mouse_move(WorldPoint at) override { screen_.mouse_move(at); }
        void mouse_up(WorldPoint at) override { screen_.mouse_up(at); }

    private:
        MovementScreen& screen_;
    };

    /// Where a round of predictions stands.
    enum class Round { predicting, revealing, revealed };

    void add_presenter_keys();
    void add_measure_action();
    void add_undo_actions();
    /// Runs `put`, which may put the start figure in place of another, as one step.
    void as_step(const std::function<void()>& put);
    void add_lesson_actions();
    /// Whether a press now places or drags a cross.
    bool crosses_take_pointer() const;
    /// The figure alone and the crosses over it, drawn anew.
    void show_crosses();
    /// Before a movement button's reaction: the frame fitted to the movement about to run,
    /// and the round's crosses waiting for the image.
    void before_movement();
    /// After any step of a movement: the distances once the image stands, a new round once
    /// the movement is undone.
    void follow_round();
    /// The fitted frame for the canvas as it is and the movement as it stands.
    std::optional<WorldFrame> fit() const;
    /// The lesson modes as the shared choices have them, and back.
    void take_lesson_choices();
    void publish_lesson_choices();
    void update_lesson_actions();
    /// The pointer on the crosses while they take it; false when the scene is to have it.
    bool crosses_down(WorldPoint at);
    /// The crosses drawn again over a figure that undo or redo put in place.
    void keep_crosses();
    bool crosses_move(WorldPoint at);

    Animator animator_;
    LetterThrough* letters_through_;
    CanvasView* canvas_view_;
    PictureCommands* picture_commands_;
    FigureCommands* figure_commands_;
    /// The lesson's choices of the last figure opened here; the grid is the window's.
    figure::Lesson lesson_;
    Description description_{*this};
    Pointer pointer_{*this};
    QUndoStack undo_stack_;
    QAction* undo_action_ = nullptr;
    QAction* redo_action_ = nullptr;
    Scene* scene_ = nullptr;
    Prediction prediction_;
    bool predicting_ = false;
    Round round_ = Round::predicting;
    bool fitted_ = false;
    WorldFrame designed_frame_;
    QPushButton* reveal_button_ = nullptr;
    QAction* predict_action_ = nullptr;
    QAction* reveal_action_ = nullptr;
    QAction* fit_action_ = nullptr;
    QAction* measure_action_ = nullptr;
    /// The start figure has been shown once: a later one may replace a figure of the pupil's.
    bool figure_shown_ = false;
    QPushButton* initial_screen_button_ = nullptr;
    /// The last redraw cycle found no client area and left mode, texts and figure as they were.
    bool redraw_owed_ = false;
};

} // namespace zukei
