#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zukei {

class TickBox;

/// The opening screen: the pupil ticks one of the three movements and presses "スタート".
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1();

    /// 0 nothing chosen, 1 translation, 2 rotation, 3 reflection.
    int selected_movement() const { return selected_movement_; }

    QLabel* Label1;
    QLabel* Label2;
    TickBox* Check1;
    TickBox* Check2;
    TickBox* Check3;
    QPushButton* Command1; ///< "スタート"
    QPushButton* Command2; ///< "閉じる"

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

    int selected_movement_ = 0;
};

} // namespace zukei
