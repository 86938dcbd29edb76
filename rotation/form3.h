#pragma once

#include "screen/movement_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zukei {

class TickBox;

/// What the rotation screen is doing.
enum class RotationMode {
    Editing,  ///< the triangle and O can be reshaped
    Rotating, ///< an automatic rotation runs, or manual steps 1 to 29 are shown
    Rotated,  ///< the image at the full angle is shown with its traces
};

/// Which point a drag on the rotation screen moves.
enum class RotationDragTarget { None = 0, A = 1, B = 2, C = 3, O = 4 };

/// The rotation screen: triangle ABC turned about the centre O by the angle typed in
/// degrees, counter-clockwise, as an animation or one thirtieth per click, leaving the
/// sectors swept by OA, OB and OC.
///
/// Layers: in the Editing mode the figure is on the overlay and the persistent layer is
/// empty; in the Rotating and Rotated modes the persistent layer holds ABC and O, and the
/// overlay the turned triangle A'B'C' with the traces.
class Form3 : public MovementScreen {
    Q_OBJECT

public:
    using DragTarget = RotationDragTarget;

    explicit Form3(Pacer& pacer);

    /// The controls by their designer names; each has that name as its object name.
    struct Ui {
        QLabel* Label1 = nullptr;        ///< "三角形の回転移動"
        QLabel* Label2 = nullptr;        ///< instruction, red
        QLabel* Label3 = nullptr;        ///< "回転する角度"
        QLineEdit* Text1 = nullptr;      ///< the angle in degrees, kept from 0 to 360
        QPushButton* Command2 = nullptr; ///< "▲", angle up by 5
        QPushButton* Command3 = nullptr; ///< "▼", angle down by 5
        QPushButton* Command1 = nullptr; ///< automatic rotation, or "元に戻す"
        QPushButton* Command4 = nullptr; ///< "回転移動（手動）"
        TickBox* Check1 = nullptr;       ///< "OAの軌跡": hatch the trace of OA
        TickBox* Check2 = nullptr;       ///< "OBの軌跡"
        TickBox* Check3 = nullptr;       ///< "OCの軌跡"
        QLabel* Label4 = nullptr;        ///< what the check boxes do
        QPushButton* Command5 = nullptr; ///< "初期画面"
        QPushButton* Command6 = nullptr; ///< "オープニングへ"
        QPushButton* Command7 = nullptr; ///< "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }

    /// The stored figure, in world units. Changed only by the start figure, by drags in the
    /// Editing mode and by the 0.001 shift that keeps a vertex off the vertical through O.
    WorldPoint point_a() const { return point_a_; }
    WorldPoint point_b() const { return point_b_; }
    WorldPoint point_c() const { return point_c_; }
    WorldPoint point_o() const { return point_o_; }
    /// The angle of the rotation under way, radians, read from `Text1` on leaving Editing.
    double rotation_angle() const { return rotation_angle_; }
    /// The angle reached by the last manual step, radians; the animation goes on from it.
    double current_angle() const { return current_angle_; }
    /// Manual steps shown in the rotation under way, 0 to 29.
    int step_count() const { return step_count_; }
    RotationMode mode() const { return mode_; }
    DragState drag_state() const override { return drag_state_; }
    DragTarget drag_target() const { return drag_target_; }

    /// The mouse reactions, positions in world units as the canvas delivers them.
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;

protected:
    void load_share() override;
    void start_figure() override;
    void redraw_share() override;
    void show_manual_button() override;
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form3_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    void command1_click();
    void command4_click();
    void text1_change();
    void step_angle(double delta);

    /// Leaving the Editing mode: ABC and O go onto the persistent layer, the instruction
    /// changes and the angle is read.
    void begin_rotation(const QString& instruction);
    void animate();
    void undo();
    /// The image at exactly the full angle, and the Rotated mode.
    void finish_rotation(WorldPoint da, WorldPoint db, WorldPoint dc);

    void read_angle();
    void set_instruction(const QString& text);
    WorldPoint* dragged_point();

    void draw_figure();
    void draw_centre(WorldPoint o);
    /// The turned triangle at `t` radians from the offsets of A, B, C from O, with the
    /// three traces, on the overlay. Reads O and the check boxes now.
    void draw_turned(double t, WorldPoint da, WorldPoint db, WorldPoint dc);
    /// The sector swept so far by OP: dotted, in palette colour `colour`, hatched when
    /// `filled`. `turned` is the angle turned, radians. Shifts p's x by 0.001 where p lies
    /// straight above or below O, and the stored vertex keeps the shift.
    void draw_trace(WorldPoint& p, WorldPoint image, WorldPoint o, int colour, bool filled,
                    double turned);

    Ui ui_;
    WorldPoint point_a_;
    WorldPoint point_b_;
    WorldPoint point_c_;
    WorldPoint point_o_;
    double rotation_angle_ = 0.0;
    double current_angle_ = 0.0;
    int step_count_ = 0;
    RotationMode mode_ = RotationMode::Editing;
    DragState drag_state_ = DragState::Idle;
    DragTarget drag_target_ = DragTarget::None;
};

} // namespace zukei
