#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zukei {

class TickBox;
class WindowView;

/// The opening screen: the pupil ticks one of the three movements and presses "スタート".
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1();

    /// The controls by their designer names; each has that name as its object name.
    struct Ui {
        QLabel* Label1 = nullptr;        ///< the title
        QLabel* Label2 = nullptr;        ///< what to do
        TickBox* Check1 = nullptr;       ///< translation
        TickBox* Check2 = nullptr;       ///< rotation
        TickBox* Check3 = nullptr;       ///< reflection
        QPushButton* Command1 = nullptr; ///< "スタート"
        QPushButton* Command2 = nullptr; ///< "閉じる"
    };
    const Ui& ui() const { return ui_; }

    /// 0 nothing chosen, 1 translation, 2 rotation, 3 reflection.
    int selected_movement() const { return selected_movement_; }

    /// Scale, full screen, zoom and the menu, which opens on the window's background.
    WindowView& view() { return *view_; }

signals:
    /// "スタート" with a movement chosen.
    void start_requested(int movement);
    void close_all_requested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The choice rule for box `n` (1 to 3), run on every change of its state.
    void choose(int n, bool ticked);
    void start();
    TickBox* box(int n) const;

    Ui ui_;
    int selected_movement_ = 0;
    WindowView* view_ = nullptr;
};

} // namespace zukei
