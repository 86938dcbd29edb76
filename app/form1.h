#pragma once

#include "window/viewed_window.h"

class QLabel;
class QPushButton;

namespace zukei {

class FigureCommands;
class TickBox;
class WindowView;

/// The movement the pupil ticks on the opening screen.
enum class Movement { None, Translation, Rotation, Reflection };

/// The opening screen: the pupil ticks one of the three movements and presses "スタート".
class Form1 : public ViewedWindow {
    Q_OBJECT

public:
    Form1();

    /// The controls by role; each has its designer name as its object name.
    struct Ui {
        QLabel* title = nullptr;             ///< Label1
        QLabel* prompt = nullptr;            ///< Label2: what to do
        TickBox* translation_box = nullptr;  ///< Check1
        TickBox* rotation_box = nullptr;     ///< Check2
        TickBox* reflection_box = nullptr;   ///< Check3
        QPushButton* start_button = nullptr; ///< Command1: "スタート"
        QPushButton* close_button = nullptr; ///< Command2: "閉じる"
    };
    const Ui& ui() const { return ui_; }

    Movement selected_movement() const { return selected_movement_; }
    /// 図形を開く… (Ctrl+O).
    FigureCommands& figure_commands() { return *figure_commands_; }

signals:
    /// "スタート" with a movement chosen.
    void start_requested(zukei::Movement movement);
    void close_all_requested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The choice rule for the box of `movement`, run on every change of its state.
    void choose(Movement movement, bool ticked);
    void start();
    TickBox* box(Movement movement) const;

    Ui ui_;
    Movement selected_movement_ = Movement::None;
    FigureCommands* figure_commands_ = nullptr;
};

} // namespace zukei
