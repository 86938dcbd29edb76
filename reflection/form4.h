#pragma once

#include "reflection/reflection_scene.h"
#include "screen/movement_screen.h"

class QLabel;
class QPushButton;

namespace zukei {

/// The reflection screen's window: its controls, wired to its `ReflectionScene`.
class Form4 : public MovementScreen {
    Q_OBJECT

public:
    using DragTarget = ReflectionScene::DragTarget;

    explicit Form4(FrameClock& clock);

    /// The controls by role; each has its designer name as its object name.
    struct Ui {
        QLabel* title = nullptr;                      ///< Label1
        QLabel* hint = nullptr;                       ///< Label2: what to do next, in red
        QPushButton* automatic_button = nullptr;      ///< Command1: the reflection, or its undo
        QPushButton* initial_screen_button = nullptr; ///< Command3: "初期画面"
        QPushButton* opening_button = nullptr;        ///< Command2: "オープニングへ"
        QPushButton* close_all_button = nullptr;      ///< Command4: "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }
    const ReflectionScene& scene() const { return scene_; }
    ReflectionScene& scene() { return scene_; }

protected:
    void show_controls() override;
    /// Page Down starts the automatic reflection from the `Editing` mode.
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form4_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    Ui ui_;
    ReflectionScene scene_{canvas(), animator()};
};

} // namespace zukei
