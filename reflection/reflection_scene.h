#pragma once

#include "screen/reshape_step.h"
#include "screen/scene.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <optional>

namespace zukei {

/// The modes of the reflection screen; each fixes the texts of the automatic button and the
/// hint and what the layers hold (the persistent layer under, the overlay over it).
/// - `Editing`: the triangle and the axis can be reshaped. The automatic button reads
///   "対称移動（自動）" after a load step and "対称移動(自動)" after an undo, each with its own
///   hint; the persistent layer holds the axis, the overlay the triangle ABC.
/// - `Reflected`: the automatic reflection has run; the button reads "元に戻す" once the
///   animation has ended. The persistent layer holds the axis, ABC in red, its mirror image
///   in blue and the dotted guide segments; the pointer turns the image over on the overlay.
enum class ReflectionMode : std::int16_t { Editing = 0, Reflected = 1 };

/// The reflection's figure as a reshaping step keeps it: triangle ABC and the axis's two points.
struct ReflectionShape {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint axis_p1;
    WorldPoint axis_p2;

    friend bool operator==(const ReflectionShape&, const ReflectionShape&) = default;
};

/// The reflection: triangle ABC and the axis through two points. The triangle is turned over
/// the axis onto its mirror image in an animation (the automatic button), after which the
/// pointer turns the image over by hand; the same button undoes the reflection.
class ReflectionScene final : public Scene {
    Q_DECLARE_TR_FUNCTIONS(zukei::Form4)

public:
    /// Which point a drag in the `Editing` mode moves; `None` only before the first hit.
    enum class DragTarget : std::int16_t { None = 0, A = 1, B = 2, C = 3, AxisP1 = 4, AxisP2 = 5 };

    ReflectionScene(Canvas& canvas, Animator& animator);

    // The stored figure, in world units. Only the start figure and drags in the `Editing`
    // mode move these; every image is computed and drawn, never stored.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    /// The axis is the whole line through these two points.
    WorldPoint axis_p1() const { return axis_p1_; }
    WorldPoint axis_p2() const { return axis_p2_; }

    ReflectionShape shape() const { return {point_a_, point_b_, point_c_, axis_p1_, axis_p2_}; }
    /// Puts the figure back as `shape` in the `Editing` mode, drawn as a drag there draws it.
    void restore(const ReflectionShape& shape);

    ReflectionMode mode() const { return mode_; }
    bool editing() const override { return mode_ == ReflectionMode::Editing; }
    void open_step() override;
    void close_step() override;
    DragState drag_state() const override { return drag_.state(); }
    QString mode_name() const override;
    DragTarget drag_target() const { return drag_.target(); }
    MovementStage stage() const override;
    std::optional<std::array<WorldPoint, 3>> image() const override;
    std::vector<WorldPoint> reach() const override;
    /// The axis and the triangle as the pupil left them, in the `Editing` layers.
    void show_figure() override;

    /// Test seam: puts the stored point `which` (a vertex or an axis point) at `at` without
    /// drawing anything, so that a test can set up points no drag places exactly (an axis
    /// exactly vertical, two points within reach of one press). `None` changes nothing.
    void set_point(DragTarget which, WorldPoint at);

    /// The automatic button: the animation of the reflection, or its undo in `Reflected`.
    void automatic();

    /// The axis from the frame's top to its bottom edge, one unit inside each, and the start
    /// triangle.
    void start_figure() override;
    /// On this screen the redraw cycle puts the start figure and its axis back.
    void redraw() override;
    figure::Shape shown_figure() const override;
    bool prepare(const figure::Shape& shape) override;

    /// The reactions to the pointer, in world units; any button acts alike.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void show_measuring() override;

private:
    /// The measurements of the reflection at `phase` (none in `Editing`) on the overlay, when
    /// they show.
    void draw_marks(std::optional<double> phase);
    /// The image turned over to `theta` on the overlay, with the construction's measurements.
    void show_turned_over(double theta);
    /// The axis segment (black, 2 pixels) and its two end points as black 10-pixel dots, on
    /// `layer`.
    void draw_axis(Layer layer);
    /// Triangle ABC in red, flat, on the overlay.
    void draw_triangle_abc();
    /// A, B, C, or their images, in that order.
    using Vertices = std::array<WorldPoint, 3>;

    /// Dotted blue 1-pixel segments from `from` to `to`, vertex by vertex, on `layer`.
    void draw_guide_segments(Layer layer, const Vertices& from, const Vertices& to);
    /// The automatic button's text and the hint, by their untranslated texts.
    void show_texts(const char* button_text, const char* hint_text);
    /// The 41 frames turning A, B, C over the axis; their end leaves the construction on the
    /// persistent layer and the `Reflected` texts.
    void animate_reflection();
    void undo_reflection();
    /// The image turned over to the phase set by the pointer at `at`, on the overlay.
    void turn_image_over(WorldPoint at);
    /// The stored point `target` names; null for `None`.
    WorldPoint* point(DragTarget target);

    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint axis_p1_;
    WorldPoint axis_p2_;
    /// The start figure of a figure file opened on this screen, if any.
    std::optional<figure::Reflection> prepared_;
    ReflectionMode mode_ = ReflectionMode::Editing;
    /// The phase the pointer has turned the image over to since the reflection; none before.
    std::optional<double> turned_over_;
    PointDrag<DragTarget> drag_;
    OpenStep<ReflectionShape> step_{[this](const ReflectionShape& s) { restore(s); }};
};

} // namespace zukei
