#pragma once

#include "screen/movement_screen.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace zukei {

/// The modes of the reflection screen; each fixes the texts of `Command1` and `Label2` and
/// what the layers hold (the persistent layer under, the overlay over it).
/// - `Editing`: the triangle and the axis can be reshaped. `Command1` reads "対称移動（自動）"
///   after a load step and "対称移動(自動)" after an undo, each with its own `Label2`; the
///   persistent layer holds the axis, the overlay the triangle ABC.
/// - `Reflected`: the automatic reflection has run; `Command1` reads "元に戻す" once the
///   animation has ended. The persistent layer holds the axis, ABC in red, its mirror image
///   in blue and the dotted guide segments; the pointer turns the image over on the overlay.
enum class ReflectionMode : std::int16_t { Editing = 0, Reflected = 1 };

/// The reflection screen: triangle ABC and the axis through two points. The triangle is
/// turned over the axis onto its mirror image in an animation (`Command1`), after which the
/// pointer turns the image over by hand; the same button undoes the reflection.
class Form4 : public MovementScreen {
    Q_OBJECT

public:
    /// Which point a drag in the `Editing` mode moves; `None` only before the first hit.
    enum class DragTarget : std::int16_t { None = 0, A = 1, B = 2, C = 3, AxisP1 = 4, AxisP2 = 5 };

    explicit Form4(Pacer& pacer);

    /// The controls by their designer names; each has that name as its object name.
    struct Ui {
        QLabel* Label1 = nullptr;        ///< the screen's title
        QLabel* Label2 = nullptr;        ///< what to do next, in red
        QPushButton* Command1 = nullptr; ///< automatic reflection, or its undo in `Reflected`
        QPushButton* Command3 = nullptr; ///< "初期画面"
        QPushButton* Command2 = nullptr; ///< "オープニングへ"
        QPushButton* Command4 = nullptr; ///< "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }

    // The stored figure, in world units. Only the start figure and drags in the `Editing`
    // mode move these; every image is computed and drawn, never stored.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    /// The axis is the whole line through these two points.
    WorldPoint axis_p1() const { return axis_p1_; }
    WorldPoint axis_p2() const { return axis_p2_; }
    /// The foot of the perpendicular worked out last, from a vertex or the pointer to the axis.
    WorldPoint foot() const { return foot_; }

    ReflectionMode mode() const { return mode_; }
    DragState drag_state() const override { return drag_state_; }
    DragTarget drag_target() const { return drag_target_; }

    /// Test seam: puts the stored point `which` (a vertex or an axis point) at `at` without
    /// drawing anything, so that a test can set up points no drag places exactly (an axis
    /// exactly vertical, two points within reach of one press). `None` changes nothing.
    void set_point(DragTarget which, WorldPoint at);

    /// The reactions to the pointer, in world units; any button acts alike.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void start_figure() override;
    /// On this screen the redraw cycle also puts the start figure and the axis back.
    void redraw_share() override;
    /// Page Down starts the automatic reflection from the `Editing` mode.
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form4_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    /// The axis segment (black, 2 pixels) and its two end points as black 10-pixel dots, on
    /// the layer `persistent` selects. Leaves `pen_width` 10.
    void draw_axis();
    /// Stores in `foot_` the foot of the perpendicular from `p` to the whole axis line; with
    /// coincident axis points that is the axis point itself (see reflection::perpendicular_foot).
    void perpendicular_foot(WorldPoint p);
    /// The mirror image of `p` in the current axis; leaves its foot in `foot_`.
    WorldPoint mirror_point(WorldPoint p);
    void command1_click();
    /// Runs the 41 frames turning A, B, C over the axis and leaves the construction on the
    /// persistent layer. False when it was cut short (the screen was rebuilt meanwhile or the
    /// program is ending); nothing more may be drawn then.
    bool animate_reflection(WorldPoint a, WorldPoint b, WorldPoint c);
    void undo_reflection();
    /// Dotted blue 1-pixel segments from A, B, C to the given points, on the selected layer;
    /// `dash_style` is solid again afterwards.
    void draw_guide_segments(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint to_a,
                             WorldPoint to_b, WorldPoint to_c);
    /// The image turned over to the phase set by the pointer at `at`, on the overlay.
    void turn_image_over(WorldPoint at);
    void drag_vertex(WorldPoint& vertex, WorldPoint at);
    void drag_axis_point(WorldPoint& point, WorldPoint at);

    Ui ui_;
    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint axis_p1_;
    WorldPoint axis_p2_;
    WorldPoint foot_;
    ReflectionMode mode_ = ReflectionMode::Editing;
    DragState drag_state_ = DragState::Idle;
    DragTarget drag_target_ = DragTarget::None;
};

} // namespace zukei
