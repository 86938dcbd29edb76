#pragma once

#include "screen/movement_screen.h"

class QLabel;
class QPushButton;

namespace zukei {

/// The modes of the translation screen; each fixes the texts of `Command1` and `Label2` and
/// whether `Command2` shows.
/// - `Editing`: the figure can be reshaped. `Command1` reads "平行移動(自動)" after a load
///   step and "平行移動（自動）" after an undo, each with its own `Label2`; `Command2` shows,
///   except after a load step that found it hidden (a resize in the `Moved` mode).
/// - `Stepping`: steps 1 to 29 of the manual translation. `Command1` as in `Editing`,
///   `Label2` empty, `Command2` shown.
/// - `Moved`: the image is shown and the green point drags a copy of the arrow. `Command1`
///   reads "移動前に戻す" after the animation and "元に戻す" after the thirtieth manual step,
///   each with its own `Label2`; `Command2` hidden.
enum class TranslationMode { Editing, Stepping, Moved };

/// The translation screen: triangle ABC and arrow PQ. The triangle is carried along the
/// arrow in 30 steps, as an animation (`Command1`) or one step per click (`Command2`), and
/// afterwards a copy of the arrow, dragged by its green middle point, checks the result.
class Form2 : public MovementScreen {
    Q_OBJECT

public:
    /// Which point a drag in the `Editing` mode moves; `None` only before the first hit.
    enum class DragTarget { None, A, B, C, P, Q };

    explicit Form2(Pacer& pacer);

    /// The controls by their designer names; each has that name as its object name.
    struct Ui {
        QLabel* Label1 = nullptr;        ///< the screen's title
        QLabel* Label2 = nullptr;        ///< what to do next, in red
        QPushButton* Command1 = nullptr; ///< automatic translation, or its undo in `Moved`
        QPushButton* Command2 = nullptr; ///< "平行移動（手動）": one step per click
        QPushButton* Command3 = nullptr; ///< "初期画面"
        QPushButton* Command4 = nullptr; ///< "オープニングへ"
        QPushButton* Command5 = nullptr; ///< "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }

    // The stored figure, in world units. Only the start figure and drags in the `Editing`
    // mode move these; every image is computed and drawn, never stored.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    WorldPoint point_p() const { return point_p_; } ///< start of the arrow
    WorldPoint point_q() const { return point_q_; } ///< end of the arrow, where its head is
    /// Handle of the arrow copy in the `Moved` mode.
    WorldPoint green_point() const { return green_point_; }

    TranslationMode mode() const { return mode_; }
    /// The step shown last by the manual translation: 0 outside it, 1 to 29 in `Stepping`.
    int step_count() const { return step_count_; }
    DragState drag_state() const override { return drag_state_; }
    DragTarget drag_target() const { return drag_target_; }

    /// The blue 6-pixel arrow from `p` to `q` with its head at q and the labels "P" and
    /// "Q", on the layer `persistent` selects. Leaves `pen_width` 1, `font_size` 20 and
    /// `fore_color` black. Public as a test seam: an arrow can be drawn and looked at alone.
    void draw_arrow(WorldPoint p, WorldPoint q);

    /// The reactions to the pointer, in world units; any button drags.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void start_figure() override;
    void redraw_share() override;
    void show_manual_button() override;
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form2_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    /// Triangle ABC unprimed and arrow PQ at the stored points, on the selected layer.
    void draw_figure();
    /// Step `k` (1 to 30) of the translation by Q - P: on a multiple of 5 its dotted trail
    /// outline on the persistent layer, then the primed image and the dotted blue guide
    /// lines from A, B, C on the overlay. Does not clear the overlay.
    void show_step(int k);
    /// Puts `green_point` in the middle of PQ and draws it as a green 20-pixel dot on the
    /// selected layer.
    void mark_green_point();
    void command1_click();
    void command2_click();
    void animate_translation();
    void undo_translation();
    /// Triangle ABC and arrow PQ onto the persistent layer, beneath what the translation
    /// leaves there.
    void put_figure_beneath();
    /// Dotted blue lines from A, B, C to their images, on the selected layer.
    void draw_guide_lines(WorldPoint image_a, WorldPoint image_b, WorldPoint image_c);
    void set_label2_text(const QString& text);
    /// The stored point `drag_target` names; null for `None`.
    WorldPoint* target_point();

    Ui ui_;
    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint point_p_;
    WorldPoint point_q_;
    WorldPoint green_point_;
    TranslationMode mode_ = TranslationMode::Editing;
    int step_count_ = 0;
    DragState drag_state_ = DragState::Idle;
    DragTarget drag_target_ = DragTarget::None;
};

} // namespace zukei
