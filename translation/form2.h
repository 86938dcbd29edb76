#pragma once

#include "screen/movement_screen.h"
#include "translation/translation_scene.h"

class QLabel;
class QPushButton;

namespace zukei {

/// The translation screen's window: its controls, wired to its `TranslationScene`.
class Form2 : public MovementScreen {
    Q_OBJECT

public:
    using DragTarget = TranslationScene::DragTarget;

    explicit Form2(FrameClock& clock);

    /// The controls by role; each has its designer name as its object name.
    struct Ui {
        QLabel* title = nullptr;                 ///< Label1
        QLabel* hint = nullptr;                  ///< Label2: what to do next, in red
        QPushButton* automatic_button = nullptr; ///< Command1: the animation, or its undo
        QPushButton* manual_button = nullptr;    ///< Command2: "平行移動（手動）", one step
        QPushButton* initial_screen_button = nullptr; ///< Command3: "初期画面"
        QPushButton* opening_button = nullptr;        ///< Command4: "オープニングへ"
        QPushButton* close_all_button = nullptr;      ///< Command5: "すべて閉じる"
    };
    const Ui& ui() const { return ui_; }
    const TranslationScene& scene() const { return scene_; }
    TranslationScene& scene() { return scene_; }

protected:
    void show_controls() override;
    void presenter_step() override;
    /// The figure and the image shown, for screen readers (form2_description.cpp).
    QString canvas_name() const override;
    QString canvas_description() const override;

private:
    Ui ui_;
    TranslationScene scene_{canvas(), animator()};
};

} // namespace zukei
