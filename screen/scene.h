#pragma once

#include "canvas/canvas.h"
#include "figure/figure.h"
#include "screen/animator.h"
#include "screen/world_frame.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QUndoStack;

namespace zukei {

/// Whether a drag is under way on a movement screen.
enum class DragState { Idle = 1, Dragging = 2 };

/// Where a point dragged to `at` goes: to the nearest whole units while the grid shows, else
/// to `at`.
WorldPoint placed(WorldPoint at, bool grid);

/// The drag core every scene shares: a press grabs a point within reach, which jumps to the
/// pointer; each move takes it along while the pointer stays within reach (a point the pointer
/// has run away from stays behind until the pointer comes back); a release, or a second
/// button pressed during the drag, ends it. With the grid the point goes to whole units, and
/// its reach is measured from where the pointer put it, before the snap: a point that lags up
/// to half a unit behind the pointer on each axis is not left behind by a move that would
/// take it along without the grid. `Target` names the scene's points, `None` first.
template <class Target> class PointDrag {
public:
    DragState state() const { return state_; }
    bool dragging() const { return state_ == DragState::Dragging; }
    /// The point grabbed last; `None` before the first grab.
    Target target() const { return target_; }
    /// Where that point is kept; null before the first grab.
    const WorldPoint* grabbed() const { return grabbed_; }

    /// A press during a drag ends it, and the press does nothing else: true then.
    bool press_ends_drag()
    {
        if (!dragging())
            return false;
        state_ = DragState::Idle;
        return true;
    }
    /// Grabs `point` as `target` when `at` is within its reach; true if it did.
    bool grab(WorldPoint& point, Target target, WorldPoint at, bool grid)
    {
        if (!within_reach(point, at))
            return false;
        point = placed(at, grid);
        grabbed_ = &point;
        pointer_ = at;
        target_ = target;
        state_ = DragState::Dragging;
        return true;
    }
    /// A drag of nothing that a move follows however far the pointer goes.
    void hold() { state_ = DragState::Dragging; }
    /// Takes the point grabbed last to `at` if it is within reach; true if it moved.
    bool follow(WorldPoint at, bool grid)
    {
        if (!dragging() || !grabbed_ || !within_reach(grid ? pointer_ : *grabbed_, at))
            return false;
        *grabbed_ = placed(at, grid);
        pointer_ = at;
        return true;
    }
    void release() { state_ = DragState::Idle; }

private:
    DragState state_ = DragState::Idle;
    Target target_ = Target::None;
    WorldPoint* grabbed_ = nullptr;
    /// Where the pointer last put the grabbed point, before the grid's snap.
    WorldPoint pointer_;
};

/// How far a scene's movement has gone: its figure shown alone (and, outside a drag, open to
/// reshaping), the movement under way (an animation or manual steps), or the image shown at
/// the whole movement.
enum class MovementStage { editing, moving, moved };

/// What the controls of a movement screen say: the automatic button (which undoes the movement
/// once it is shown), the instruction in red, and whether the manual button shows.
struct SceneControls {
    QString automatic;
    QString hint;
    bool manual_shown = true;

    friend bool operator==(const SceneControls&, const SceneControls&) = default;
};

/// A movement with no widget in it: its figure and mode, its reactions to the pointer and to
/// its controls, and every picture it shows, drawn on a `Canvas`. Its window lays out the
/// controls, hands it their clicks and shows what `controls` says after each.
///
/// Animations run on the `Animator` the scene is given: a reaction that starts one returns at
/// once, and the frames come from the event loop. The window cancels an animation (the
/// initial-screen step, the return to the opening screen, a resize); a cancelled animation
/// draws nothing more and skips its end steps.
class Scene : public PointerHandler {
public:
    Scene(Canvas& canvas, Animator& animator) : canvas_(canvas), animator_(animator) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    const WorldFrame& frame() const { return frame_; }
    bool animating() const { return animator_.running(); }
    const SceneControls& controls() const { return controls_; }
    /// Called whenever `controls` changes.
    std::function<void()> controls_changed;

    virtual DragState drag_state() const = 0;
    /// The mode by its name in the code ("Editing", "Moved" …), for what reads the screen
    /// from outside (the browser build's page).
    virtual QString mode_name() const = 0;

    /// Where the reshaping steps go: the window's undo stack; none records nothing. Each drag
    /// that changed the figure is one step, and so is a start figure that replaced another.
    void set_undo_stack(QUndoStack* stack) { undo_stack_ = stack; }
    QUndoStack* undo_stack() const { return undo_stack_; }
    /// Whether the figure shown is the one the pointer reshapes: no movement is shown.
    virtual bool editing() const = 0;
    /// Whether undo and redo may put another figure in place now: the figure can be reshaped,
    /// nothing is dragged and no animation runs. A movement shown is undone by its own button.
    bool reshaping_free() const
    {
        return editing() && drag_state() != DragState::Dragging && !animating();
    }
    /// Opens a step with the figure as it is now (a drag under way ends first, with its
    /// step); `close_step` pushes it if the figure has changed since. The window puts a start
    /// figure that may replace another between the two.
    virtual void open_step() = 0;
    virtual void close_step() = 0;

    /// How far the movement has gone; a scene without one is always `editing`.
    virtual MovementStage stage() const { return MovementStage::editing; }
    /// A'B'C', where the movement as its controls set it now takes A, B, C; nothing for a
    /// scene without one.
    virtual std::optional<std::array<WorldPoint, 3>> image() const { return std::nullopt; }
    /// World points round everything the movement's pictures draw: the figure, its image and
    /// what the movement sweeps on the way, with the labels' corners. A frame that shows
    /// these with a margin of a label's size shows the whole movement.
    virtual std::vector<WorldPoint> reach() const { return {}; }
    /// The stored figure alone on a cleared canvas, as the `editing` stage shows it after a
    /// load step. The redraw by default; a scene whose redraw puts a new figure up keeps the
    /// pupil's here.
    virtual void show_figure() { redraw(); }

    /// The frame every later load step uses instead of the one computed from the canvas's
    /// size; nothing for that one again.
    void set_fitted_frame(std::optional<WorldFrame> frame) { fitted_ = frame; }
    const std::optional<WorldFrame>& fitted_frame() const { return fitted_; }
    /// Moves to `frame` now, keeping the picture, the mode and an animation under way.
    void reframe(const WorldFrame& frame);

    /// The frame part (the world frame from the canvas's size and a white background; the
    /// previous frame stays for a client area of no width or height), then the scene's
    /// initial mode, counters and texts.
    void load_step();
    /// The start figure, drawn on a cleared canvas.
    virtual void start_figure() = 0;
    /// The figure drawn again after the load step of a resize or a return to the opening
    /// screen.
    virtual void redraw() = 0;
    /// The last part of the initial-screen step.
    void show_manual_button();

    /// Whether the measurements and marks show (計測): lengths, the movement's own values and
    /// marks, drawn on the overlay with every picture of the figure. Off at first. A change
    /// shows at once, or from the next frame while an animation runs.
    bool measuring() const { return measuring_; }
    void set_measuring(bool on);

    /// The stored figure, as a figure file keeps it.
    virtual figure::Shape shown_figure() const = 0;
    /// Makes `shape` the start figure from now on: the start figure, the "初期画面" button and
    /// the return from the opening screen show it instead of the screen's own. False, changing
    /// nothing, for a shape of another screen. Draws nothing: the initial-screen step does.
    virtual bool prepare(const figure::Shape& shape) = 0;

    /// How many presses of the manual button take a movement of thirty steps through: 30, a
    /// step each, or a divisor of 30 such as 10 or 5, each press then taking several steps at
    /// once. Every step is drawn as a press of its own would draw it, so that the trails and
    /// guides it leaves are the same. Applies from the next press on; a count that does not
    /// divide 30 is ignored.
    void set_manual_presses(int presses);
    int manual_presses() const { return 30 / steps_per_press_; }

protected:
    /// The scene's share of the load step.
    virtual void load_share() = 0;
    /// Draws the overlay's picture again after `measuring` has changed, with no animation
    /// under way.
    virtual void show_measuring() {}
    WorldPoint placed(WorldPoint at) const { return zukei::placed(at, canvas_.grid()); }
    bool grid() const { return canvas_.grid(); }
    void run(Animation animation) { animator_.start(std::move(animation)); }
    void set_controls(SceneControls controls);
    void set_automatic(QString text);
    void set_hint(QString text);
    void set_manual_shown(bool shown);
    /// The steps one press of the manual button goes on by.
    int steps_per_press() const { return steps_per_press_; }

private:
    Canvas& canvas_;
    Animator& animator_;
    QUndoStack* undo_stack_ = nullptr;
    WorldFrame frame_;
    std::optional<WorldFrame> fitted_;
    SceneControls controls_;
    bool measuring_ = false;
    int steps_per_press_ = 1;
};

} // namespace zukei
