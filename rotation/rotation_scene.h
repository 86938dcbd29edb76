#pragma once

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

/// Which traces are hatched: the ticks of "OAの軌跡", "OBの軌跡" and "OCの軌跡".
struct TraceTicks {
    bool a = false;
    bool b = false;
    bool c = false;

    friend bool operator==(const TraceTicks&, const TraceTicks&) = default;
};

/// The rotation: triangle ABC turned about the centre O by the angle of the angle box, in
/// degrees, counter-clockwise, as an animation or one thirtieth per press of the manual
/// button, leaving the sectors swept by OA, OB and OC.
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
    RotationMode mode() const { return mode_; }
    DragState drag_state() const override { return drag_.state(); }
    QString mode_name() const override;
    DragTarget drag_target() const { return drag_.target(); }

    /// The angle box's text as the pupil left it, "45" at first. Read as degrees
    /// (`angle_degrees`) when a rotation leaves `Editing`; the rotation under way keeps its
    /// angle whatever the box says meanwhile.
    const QString& angle_text() const { return angle_text_; }
    void set_angle_text(QString text) { angle_text_ = std::move(text); }
    /// The trace boxes' ticks, none at first. Read as each picture of the turned triangle is
    /// drawn, so that a tick shows from the next frame or step on.
    TraceTicks trace_ticks() const { return ticks_; }
    void set_trace_ticks(TraceTicks ticks) { ticks_ = ticks; }

    /// The automatic button: the animation of the rotation (on from the last manual step in
    /// `Rotating`), or its undo in `Rotated`.
    void automatic();
    /// The manual button: one step of the thirty.
    void manual_step();

    void start_figure() override;
    void redraw() override;

    /// The reactions to the pointer, in world units; any button drags.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;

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

    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint point_o_;
    QString angle_text_ = QStringLiteral("45");
    TraceTicks ticks_;
    double rotation_angle_ = 0.0;
    double current_angle_ = 0.0;
    int step_count_ = 0;
    RotationMode mode_ = RotationMode::Editing;
    PointDrag<DragTarget> drag_;
};

} // namespace zukei
