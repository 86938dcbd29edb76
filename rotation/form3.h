#pragma once

#include "rotation/rotation_scene.h"
#include "screen/movement_screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zukei {

class AngleUnit;
class TickBox;

/// The rotation screen's window: its controls, wired to its `RotationScene`.
class Form3 : public MovementScreen {
    Q_OBJECT

public:
    using DragTarget = RotationDragTarget;

    explicit Form3(FrameClock& clock);
    ~Form3() override;

    /// The controls by role; each has its designer name as its object name.
    struct Ui {
        QLabel* title = nullptr;                 ///< Label1: "三角形の回転移動"
        QLabel* hint = nullptr;                  ///< Label2: what to do next, in red
        QLabel* angle_label = nullptr;           ///< Label3: "回転する角度"
        QLineEdit* angle_box = nullptr;          ///< Text1: the angle in degrees, kept 0 to 360
        QPushButton* up_button = nullptr;        ///< Command2: "▲", angle up by 5
        QPushButton* down_button = nullptr;      ///< Command3: "▼", angle down by 5
        QPushButton* automatic_button = nullptr; ///< Command1: the animation, or "元に戻す"
        QPushButton* manual_button = nullptr;    ///< Command4: "回転移動（手動）", one step
        TickBox* trace_a_box = nullptr;          ///< Check1: "OAの軌跡", hatch the trace of OA
        TickBox* trace_b_box = nullptr;          ///< Check2: "OBの軌跡"
        TickBox* trace_c_box = nullptr;          ///< Check3: "OCの軌跡"
        QLabel* trace_note = nullptr;            ///< Label4: what the trace boxes do
        QPushButton* initial_screen_button = nullptr; ///< Command5: "初期画面"
        QPushButton* opening_button = nullptr;        ///< Command6: "オープニングへ"
        QPushButton* close_all_button = nullptr;      ///< Command7: "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }
    const RotationScene& scene() const { return scene_; }
    RotationScene& scene() { return scene_; }

protected:
    /// Lets Ctrl+Z and the redo keys through the angle box to the window's 元に戻す and
    /// やり直す, so that one history holds the angle and the figure.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void show_controls() override;
    /// The figure's angle in the angle box.
    void figure_shown() override;
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form3_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    /// The angle box's text to the scene, once it lies from 0 to 360, and the change as a step:
    /// the keys typed into one edit of the box make one step, each ▲ or ▼ press another.
    void angle_text_changed();
    /// The angle box shows `text` again, as an undo or redo puts it back.
    void restore_angle(const QString& text);
    void step_angle(double delta);
    void ticks_changed();

    Ui ui_;
    RotationScene scene_{canvas(), animator()};
    /// Counts the box's edits: a step typed in the edit under way merges with the one before.
    int angle_edit_ = 0;
    /// ▲ or ▼ is writing the box.
    bool stepping_angle_ = false;
    /// An undo or redo is writing the box: no step.
    bool restoring_angle_ = false;
    AngleUnit* angle_unit_ = nullptr;
};

} // namespace zukei
