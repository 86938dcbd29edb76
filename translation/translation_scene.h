#pragma once

#include "screen/reshape_step.h"
#include "screen/scene.h"

#include <QCoreApplication>

namespace zukei {

/// The modes of the translation screen; each fixes the texts of the automatic button and the
/// hint and whether the manual button shows.
/// - `Editing`: the figure can be reshaped. The automatic button reads "平行移動(自動)" after
///   a load step and "平行移動（自動）" after an undo, each with its own hint; the manual
///   button shows, except after a load step that found it hidden (a resize in the `Moved`
///   mode).
/// - `Stepping`: steps 1 to 29 of the manual translation. The automatic button as in
///   `Editing`, the hint empty, the manual button shown.
/// - `Moved`: the image is shown and the green point drags a copy of the arrow. The automatic
///   button reads "移動前に戻す" after the animation and "元に戻す" after the thirtieth manual
///   step, each with its own hint; the manual button hidden.
enum class TranslationMode { Editing, Stepping, Moved };

/// The translation's figure as a reshaping step keeps it: triangle ABC and arrow PQ.
struct TranslationShape {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint p;
    WorldPoint q;

    friend bool operator==(const TranslationShape&, const TranslationShape&) = default;
};

/// The translation: triangle ABC and arrow PQ. The triangle is carried along the arrow in 30
/// steps, as an animation or one step per press of the manual button, and afterwards a copy
/// of the arrow, dragged by its green middle point, checks the result.
class TranslationScene final : public Scene {
    Q_DECLARE_TR_FUNCTIONS(zukei::Form2)

public:
    /// Which point a drag in the `Editing` mode moves; `None` only before the first hit.
    enum class DragTarget { None, A, B, C, P, Q };

    TranslationScene(Canvas& canvas, Animator& animator);

    // The stored figure, in world units. Only the start figure and drags in the `Editing`
    // mode move these; every image is computed and drawn, never stored.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    WorldPoint point_p() const { return point_p_; } ///< start of the arrow
    WorldPoint point_q() const { return point_q_; } ///< end of the arrow, where its head is
    /// Handle of the arrow copy in the `Moved` mode.
    WorldPoint green_point() const { return green_point_; }

    TranslationShape shape() const { return {point_a_, point_b_, point_c_, point_p_, point_q_}; }
    /// Puts the figure back as `shape` in the `Editing` mode, drawn as a drag there draws it.
    void restore(const TranslationShape& shape);

    TranslationMode mode() const { return mode_; }
    bool editing() const override { return mode_ == TranslationMode::Editing; }
    void open_step() override;
    void close_step() override;
    /// The step shown last by the manual translation: 0 outside it, 1 to 29 in `Stepping`.
    int step_count() const { return step_count_; }
    DragState drag_state() const override { return drag_.state(); }
    QString mode_name() const override;
    DragTarget drag_target() const { return drag_.target(); }
    MovementStage stage() const override;
    std::optional<std::array<WorldPoint, 3>> image() const override;
    std::vector<WorldPoint> reach() const override;

    /// The automatic button: the animation of the translation, or its undo in `Moved`.
    void automatic();
    /// The manual button: one step of the thirty, or the steps of one of fewer presses
    /// (`set_manual_presses`).
    void manual_step();

    void start_figure() override;
    void redraw() override;
    figure::Shape shown_figure() const override;
    bool prepare(const figure::Shape& shape) override;

    /// The blue 6-pixel arrow from `p` to `q` with its head at q and the labels "P" and "Q",
    /// on `layer`.
    void draw_arrow(Layer layer, WorldPoint p, WorldPoint q);
    /// Step `k` (1 to 30) of the translation by Q - P: on a multiple of 5 its dotted trail
    /// outline on the persistent layer, then the primed image and the dotted blue guide lines
    /// from A, B, C on the overlay. Does not clear the overlay.
    void show_step(int k);

    /// The reactions to the pointer, in world units; any button drags.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void show_measuring() override;

private:
    /// The measurements with the image at step `step` (0 for none) on the overlay, when they
    /// show.
    void draw_marks(int step);
    /// The primed image at step `k` and its guide lines, with their measurements, on the
    /// overlay.
    void show_image(int k);
    /// Triangle ABC unprimed and arrow PQ at the stored points, on `layer`.
    void draw_figure(Layer layer);
    /// Puts `green_point` in the middle of PQ and draws it as a green 20-pixel dot on the
    /// overlay: a handle, which pictures of the canvas leave out.
    void mark_green_point();
    /// Triangle ABC and arrow PQ onto the persistent layer, beneath what the translation
    /// leaves there.
    void put_figure_beneath();
    /// The image at the whole translation with its guide lines on the persistent layer, the
    /// green point, and the `Moved` mode with its texts.
    void end_translation(const char* automatic_text, const char* hint);
    /// Dotted blue lines from A, B, C to their images, on `layer`.
    void draw_guide_lines(Layer layer, WorldPoint image_a, WorldPoint image_b, WorldPoint image_c);

    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint point_p_;
    WorldPoint point_q_;
    WorldPoint green_point_;
    /// The start figure of a figure file opened on this screen, if any.
    std::optional<figure::Translation> prepared_;
    TranslationMode mode_ = TranslationMode::Editing;
    int step_count_ = 0;
    PointDrag<DragTarget> drag_;
    OpenStep<TranslationShape> step_{[this](const TranslationShape& s) { restore(s); }};
};

} // namespace zukei
