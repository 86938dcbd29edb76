#pragma once

#include "screen/reshape_step.h"
#include "screen/scene.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace zukei {

/// What the rotation screen is doing; each mode fixes the texts of the automatic button and
/// the hint and whether the manual button shows.
/// - `Editing`: the triangle and O can be reshaped. The automatic button reads
///   "回転移動（自動）", the hint "△ABCの形や点Oの位置を変えてみよう。"; the manual button
///   shows, except after a load step that found it hidden (a resize in the `Rotated` mode).
/// - `Rotating`: an automatic rotation runs, or manual steps 1 to 29 are shown. The automatic
///   button as in `Editing`; the hint empty, or "途中から「自動」もできます。" once a manual
///   step has been taken; the manual button shown.
/// - `Rotated`: the image at the full angle is shown with its traces. The automatic button
///   reads "元に戻す", the hint stays as it was; the manual button hidden.
enum class RotationMode {
    Editing,
    Rotating,
    Rotated,
};

/// Which point a drag on the rotation screen moves; `None` only before the first hit.
enum class RotationDragTarget { None = 0, A = 1, B = 2, C = 3, O = 4 };

/// The rotation's figure as a reshaping step keeps it: triangle ABC and the centre O. The
/// angle box's changes are steps of their own (see `Form3`).
struct RotationShape {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint o;

    friend bool operator==(const RotationShape&, const RotationShape&) = default;
};

/// Which traces are hatched: the ticks of "OAの軌跡", "OBの軌跡" and "OCの軌跡".
struct TraceTicks {
    bool a = false;
    bool b = false;
    bool c = false;

    friend bool operator==(const TraceTicks&, const TraceTicks&) = default;
};

/// The rotation: triangle ABC turned about the centre O by the angle of the angle box, in
/// degrees, counter-clockwise (or clockwise, as chosen), as an animation or one thirtieth per press
/// of the manual button, leaving the sectors swept by OA, OB and OC.
///
/// Layers: in the `Editing` mode the figure is on the overlay and the persistent layer is
/// empty; in the `Rotating` and `Rotated` modes the persistent layer holds ABC and O, and the
/// overlay the turned triangle A'B'C' with the traces.
class RotationScene final : public Scene {
    Q_DECLARE_TR_FUNCTIONS(zukei::Form3)

public:
    using DragTarget = RotationDragTarget;

    RotationScene(Canvas& canvas, Animator& animator);

    /// The stored figure, in world units. Changed only by the start figure, by drags in the
    /// `Editing` mode and by the 0.001 shift that keeps a vertex off the vertical through O.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    WorldPoint point_o() const { return point_o_; }
    /// The angle of the rotation under way, radians, read from the angle text on leaving
    /// `Editing`.
    double rotation_angle() const { return rotation_angle_; }
    /// The angle reached by the last manual step, radians; the animation goes on from it.
    double current_angle() const { return current_angle_; }
    /// Manual steps shown in the rotation under way, 0 to 29.
    int step_count() const { return step_count_; }
    RotationShape shape() const { return {point_a_, point_b_, point_c_, point_o_}; }
    /// Puts the figure back as `shape` in the `Editing` mode, drawn as a drag there draws it.
    void restore(const RotationShape& shape);

    RotationMode mode() const { return mode_; }
    bool editing() const override { return mode_ == RotationMode::Editing; }
    void open_step() override;
    void close_step() override;
    DragState drag_state() const override { return drag_.state(); }
    QString mode_name() const override;
    DragTarget drag_target() const { return drag_.target(); }
    MovementStage stage() const override;
    std::optional<std::array<WorldPoint, 3>> image() const override;
    std::vector<WorldPoint> reach() const override;
    /// The angle the next rotation turns by: the one under way outside `Editing`, else the
    /// angle box's, radians.
    double angle_to_turn() const;

    /// The angle box's text as the pupil left it, "45" at first. Read as degrees
    /// (`angle_degrees`) when a rotation leaves `Editing`; the rotation under way keeps its
    /// angle whatever the box says meanwhile.
    const QString& angle_text() const { return angle_text_; }
    void set_angle_text(QString text) { angle_text_ = std::move(text); }
    /// The trace boxes' ticks, none at first. Read as each picture of the turned triangle is
    /// drawn, so that a tick shows from the next frame or step on.
    TraceTicks trace_ticks() const { return ticks_; }
    void set_trace_ticks(TraceTicks ticks) { ticks_ = ticks; }

    /// Whether the pictures of the turned triangle show which way it turns: an arrowhead on
    /// each trace and the angle reached so far ("15° / 45°") under the angle box. Off at
    /// first; read as
    /// each picture is drawn, as the ticks are.
    bool turn_display() const { return turn_display_; }
    void set_turn_display(bool on) { turn_display_ = on; }
    /// Whether the next rotation turns clockwise; counter-clockwise at first. Read when a
    /// rotation leaves `Editing`: the rotation under way keeps its direction.
    bool clockwise() const { return clockwise_; }
    void set_clockwise(bool on) { clockwise_ = on; }
    /// Whether the rotation under way, or the last one, turns clockwise.
    bool turning_clockwise() const { return turning_clockwise_; }
    /// The image of `p` at `t` radians of the rotation under way, in its direction.
    WorldPoint turned_image(WorldPoint p, double t) const;

    /// The automatic button: the animation of the rotation (on from the last manual step in
    /// `Rotating`), or its undo in `Rotated`.
    void automatic();
    /// The manual button: one step of the thirty, or the steps of one of fewer presses
    /// (`set_manual_presses`).
    void manual_step();

    void start_figure() override;
    void redraw() override;
    /// The figure with the angle the box's text reads as (`angle_degrees`).
    figure::Shape shown_figure() const override;
    /// Also puts the figure's angle into the angle box's text, once: the pupil's changes to
    /// it stay through the "初期画面" button, as they do without a figure file.
    bool prepare(const figure::Shape& shape) override;

    /// The reactions to the pointer, in world units; any button drags.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void show_measuring() override;

private:
    /// Leaving the `Editing` mode: ABC and O go onto the persistent layer, the hint changes
    /// and the angle is read.
    void begin_rotation(const QString& hint);
    void animate();
    void undo();
    /// The image at exactly the full angle, and the `Rotated` mode.
    void finish_rotation(WorldPoint da, WorldPoint db, WorldPoint dc);
    void read_angle();

    /// Triangle ABC unprimed and O at the stored points, on `layer`.
    void draw_figure(Layer layer);
    /// The label "O" below and to the right of `o` and the black 10-pixel dot on it.
    void draw_centre(Layer layer, WorldPoint o);
    /// The turned triangle at `t` radians from the offsets of A, B, C from O, with the three
    /// traces, on the overlay. Reads O and the ticks now.
    void draw_turned(double t, WorldPoint da, WorldPoint db, WorldPoint dc);
    /// The sector swept so far by OP on the overlay: dotted, in palette colour `colour`,
    /// hatched when `hatched`. `turned` is the angle turned, radians. Shifts p's x by 0.001
    /// where p lies straight above or below O, and the stored vertex keeps the shift.
    void draw_trace(WorldPoint& p, WorldPoint image, WorldPoint o, int colour, bool hatched,
                    double turned);
    /// The arrowhead on the trace of OP and the angle reached, when the turn display is on.
    void draw_turn_head(WorldPoint p, WorldPoint o, int colour, double turned);

    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint point_o_;
    QString angle_text_ = QStringLiteral("45");
    /// The start figure of a figure file opened on this screen, if any.
    std::optional<figure::Rotation> prepared_;
    TraceTicks ticks_;
    bool turn_display_ = false;
    bool clockwise_ = false;
    bool turning_clockwise_ = false;
    double rotation_angle_ = 0.0;
    double current_angle_ = 0.0;
    int step_count_ = 0;
    RotationMode mode_ = RotationMode::Editing;
    PointDrag<DragTarget> drag_;
    OpenStep<RotationShape> step_{[this](const RotationShape& s) { restore(s); }};
};

} // namespace zukei
